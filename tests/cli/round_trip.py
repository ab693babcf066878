#!/usr/bin/python3
"""velarix-cli's output read by Python's own csv and json modules, as a script would read it.

Usage: round_trip.py VELARIX-CLI

  csv   csv.DictReader (strict) sees every column once, the input's flow rate among them; the
        table fed back in gives the same table again; kept columns travel with their rows; cells a
        spreadsheet would run as formulas come back with their apostrophe.
  json  every result value is a number that is the shortest text of its double (Python's repr is
        that), with its unit; --format jsonl gives one object per row.
"""
import csv
import io
import json
import subprocess
import sys
import unittest

CLI = sys.argv.pop(1)
ENV = {"LANG": "de_DE.UTF-8"}

TABLE = (
    "Haltung;mode;ks;zeta;D;Q;I;L\n"
    "H1;flow;0,1;2;100;0,01;;100\n"
    "\"=HYPERLINK(\"\"x\"\")\";slope;0,1;;100;;1;\n"
    "H3;flow;0,1;;100;x;;\n"
    "\"H;4\";slope;0,1;;1000;;1;\n"
)


def run(*args, stdin=""):
    done = subprocess.run([CLI, *args], input=stdin.encode(), env=ENV, capture_output=True)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


class Csv(unittest.TestCase):
    def test_columns_are_distinct_and_the_table_reads_back(self):
        status, out, _ = run("--batch", "--keep", "Haltung", stdin=TABLE)
        self.assertEqual(status, 1)  # row H3 fails
        reader = csv.DictReader(io.StringIO(out), delimiter=";", strict=True)
        self.assertEqual(len(reader.fieldnames), len(set(reader.fieldnames)))
        rows = list(reader)
        self.assertEqual([r["Haltung"] for r in rows], ["H1", "'=HYPERLINK(\"x\")", "H3", "H;4"])
        self.assertEqual([r["Q"] for r in rows], ["0,01", "", "x", ""])
        self.assertEqual(rows[0]["v"], "1,27")
        self.assertEqual(rows[1]["Q_result"], "7,25")
        self.assertEqual(rows[1]["Q_unit"], "l/s")
        self.assertEqual(rows[2]["error"], "'x' is not a valid floating point value.")
        self.assertEqual(rows[3]["Q_unit"], "m³/s")
        # Its own output in again: the same table, computed anew.
        again, out2, _ = run("--batch", "--keep", "Haltung", stdin=out)
        self.assertEqual(again, 1)
        self.assertEqual(out2, out)


class Json(unittest.TestCase):
    def check_results(self, results):
        units = {"v": "m/s", "Q_result": "m³/s", "hv_r": "m", "hv_oe": "m", "hv_ges": "m", "Re": "1",
                 "lambda": "1", "v2_2g": "m"}
        for name, result in results.items():
            if name == "Q_unit":
                self.assertEqual(set(result), {"text"})
                continue
            self.assertEqual(result["unit"], units[name])
            self.assertIsInstance(result["value"], (int, float))
            # The window's text is the value rounded as the window rounds it, the flow rate in
            # the unit written beside it.
            shown = float(result["text"].replace(",", "."))
            if name == "Q_result" and results["Q_unit"]["text"] == "l/s":
                shown /= 1000
            self.assertAlmostEqual(shown, result["value"], delta=abs(result["value"]) * 0.01 + 0.01)

    def test_one_calculation(self):
        for args in (["--ks", "0,1", "--zeta", "2", "-D", "100", "-Q", "0,01", "-L", "100"],
                     ["--slope", "--ks", "0,1", "-D", "100", "-I", "1"]):
            status, out, _ = run("--format", "json", *args)
            self.assertEqual(status, 0)
            doc = json.loads(out)
            self.assertIs(doc["error"], None)
            self.assertIs(doc["partial"], False)
            self.check_results(doc["results"])
            # Each number is written as the shortest text that reads back to its double.
            raw = json.loads(out, parse_float=lambda text: text, parse_int=lambda text: text)
            for name, result in raw["results"].items():
                if "value" in result:
                    self.assertEqual(result["value"], repr(float(result["value"])).removesuffix(".0"), name)

    def test_json_lines(self):
        status, out, _ = run("--batch", "--format", "jsonl", "--keep", "Haltung", stdin=TABLE)
        self.assertEqual(status, 1)
        rows = [json.loads(line) for line in out.splitlines()]
        self.assertEqual([r["line"] for r in rows], [2, 3, 4, 5])
        self.assertEqual(rows[0]["input"]["Haltung"], "H1")
        self.assertEqual(rows[3]["input"]["Haltung"], "H;4")
        for r in rows:
            self.check_results(r["results"])
        self.assertEqual(rows[2]["error"], "'x' is not a valid floating point value.")
        self.assertIs(rows[2]["partial"], False)


if __name__ == "__main__":
    unittest.main()
