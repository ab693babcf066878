// velarix-cli in the user's language: the help, a calculation's results and errors, a command
// line's error and a batch's messages under a German locale and under C.UTF-8; which of LC_ALL,
// LC_MESSAGES, LANG and LANGUAGE decides; and the machine-readable formats the same in both.
// Every row gives the separator itself, so the language alone changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using cli::testing::runProgram;

const std::vector<std::string> kGerman{"LANG=de_DE.UTF-8"};
const std::vector<std::string> kC{"LANG=C.UTF-8"};
const std::vector<std::string> kComma{"--decimal-separator", ","};

std::vector<std::string> comma(std::vector<std::string> args)
{
    args.insert(args.begin(), kComma.begin(), kComma.end());
    return args;
}

const std::vector<std::string> kWorkedExample =
    comma({"--ks", "0,1", "--zeta", "2", "-D", "100", "-Q", "0,01", "-L", "100"});
const std::string kWorkedResults = "v [m/s] = 1,27\nhv,r [m] = 1,84\nhv,ö [m] = 0,17\nhv,ges [m] = 2\nRe = "
                                   "97194\nλ = 0,022\nv²/2g [m] = 0,08\n";
const std::string kTryHelpGerman = "Weitere Informationen mit »velarix-cli --help«.\n";

struct Row {
    const char* name;
    std::vector<std::string> env;
    std::vector<std::string> args;
    std::string out, err;
    int status;
};

// clang-format off
const Row kRows[] = {
    // Results: the window's captions in both, the regime's line in the language.
    {"results_german", kGerman, kWorkedExample, kWorkedResults + "Strömung: turbulent\n", "", 0},
    {"results_c", kC, kWorkedExample, kWorkedResults + "regime: turbulent\n", "", 0},
    {"warning_german", kGerman, comma({"-D", "10", "-Q", "0,00001"}),
     "v [m/s] = 0,13\nhv,r [m] = 0\nhv,ö [m] = 0\nhv,ges [m] = 0\nRe = 972\nλ = 0,063\nv²/2g [m] = 0\nStrömung: laminar\n",
     "velarix-cli: Warnung: Strömung laminar (Re 972 unter 2320): das Gesetz von Prandtl-Colebrook gilt dort nicht; "
     "der laminare Reibungsbeiwert 64/Re ist 0,066\n", 0},
    // A calculation's error: in German translated after the field it comes from, as typed or by
    // its long name where it was left empty; in English the window's message alone.
    {"error_german_names_field", kGerman, comma({"-D", "0", "-Q", "0,01"}), "",
     "velarix-cli: -D/Durchmesser D: Division durch Null.\n", 1},
    {"error_german_empty_field", kGerman, comma({"--ks", "0,1", "-Q", "0,01"}), "",
     "velarix-cli: --diameter/Durchmesser D: Division durch Null.\n", 1},
    {"error_german_slope", kGerman, comma({"--slope", "-D", "100", "--slope-percent", "-1"}), "",
     "velarix-cli: --slope-percent/Sohlgefälle I: Ungültige Gleitkommaoperation.\n", 1},
    {"error_c_windows_message", kC, comma({"-D", "0", "-Q", "0,01"}), "",
     "velarix-cli: Floating point division by zero.\n", 1},
    {"not_a_number_german", kGerman, comma({"--ks", "abc", "-D", "100"}), "",
     "velarix-cli: --ks/Rauheit ks: »abc« ist keine gültige Gleitkommazahl.\n", 1},
    {"not_a_number_c", kC, comma({"--ks", "abc", "-D", "100"}), "",
     "velarix-cli: --ks: 'abc' is not a valid floating point value.\n", 1},
    // A question: the program's words and the design core's (the grid), the window's captions.
    {"solve_german", kGerman, comma({"--solve", "I", "--ks", "1,5", "-D", "300", "--target-flow", "60", "--flow-unit", "l/s"}),
     "Suche I: kleinstes I [%] (Vielfache von 0,0001 % von 0,0001 bis 100 %) mit Q ≥ 60 l/s (0,060 m³/s)\n"
     "Antwort: I [%] = 0,3775\nv [m/s] = 0,849\nQ  = 60 l/s\nStrömung: turbulent\n"
     "Nachbar: I [%] = 0,3774: Q [m³/s] = 0,0599944895284394 < 0,060\nBerechnungen: 4\n", "", 0},
    {"solve_c", kC, comma({"--solve", "I", "--ks", "1,5", "-D", "300", "--target-flow", "60", "--flow-unit", "l/s"}),
     "solve I: smallest I [%] of multiples of 0,0001 % from 0,0001 to 100 % with Q ≥ 60 l/s (0,060 m³/s)\n"
     "answer: I [%] = 0,3775\nv [m/s] = 0,849\nQ  = 60 l/s\nregime: turbulent\n"
     "neighbour: I [%] = 0,3774: Q [m³/s] = 0,0599944895284394 < 0,060\ncalculations: 4\n", "", 0},
    // The command line's errors.
    {"unknown_option_german", kGerman, {"--bogus"}, "", "velarix-cli: unbekannte Option »--bogus«\n" + kTryHelpGerman, 2},
    {"unknown_option_c", kC, {"--bogus"}, "",
     "velarix-cli: unrecognized option '--bogus'\nTry 'velarix-cli --help' for more information.\n", 2},
    {"bad_value_german", kGerman, comma({"-D", "100", "--format", "xml"}), "",
     "velarix-cli: --format nimmt text, csv, tsv oder json, nicht »xml«\n" + kTryHelpGerman, 2},
    // Which variable decides, probed by the error of a zero diameter.
    {"lc_all_c_over_german_lang", {"LC_ALL=C.UTF-8", "LANG=de_DE.UTF-8"}, comma({"-D", "0", "-Q", "0,01"}), "",
     "velarix-cli: Floating point division by zero.\n", 1},
    {"lc_all_german_over_american_lang", {"LC_ALL=de_DE.UTF-8", "LANG=en_US.UTF-8"}, comma({"-D", "0", "-Q", "0,01"}),
     "", "velarix-cli: -D/Durchmesser D: Division durch Null.\n", 1},
    {"lc_messages_german_over_lang", {"LC_MESSAGES=de_DE.UTF-8", "LANG=en_US.UTF-8"}, comma({"-D", "0", "-Q", "0,01"}),
     "", "velarix-cli: -D/Durchmesser D: Division durch Null.\n", 1},
    {"lc_messages_c_over_german_lang", {"LANG=de_DE.UTF-8", "LC_MESSAGES=C.UTF-8"}, comma({"-D", "0", "-Q", "0,01"}),
     "", "velarix-cli: Floating point division by zero.\n", 1},
    {"empty_lc_all_passed_over", {"LC_ALL=", "LANG=de_AT.UTF-8"}, comma({"-D", "0", "-Q", "0,01"}), "",
     "velarix-cli: -D/Durchmesser D: Division durch Null.\n", 1},
    {"language_en_over_german_lc_all", {"LC_ALL=de_DE.UTF-8", "LANGUAGE=en"}, comma({"-D", "0", "-Q", "0,01"}), "",
     "velarix-cli: Floating point division by zero.\n", 1},
    {"language_de_over_american_lang", {"LANG=en_US.UTF-8", "LANGUAGE=fr:de"}, comma({"-D", "0", "-Q", "0,01"}), "",
     "velarix-cli: -D/Durchmesser D: Division durch Null.\n", 1},
    {"language_not_read_in_c_locale", {"LC_ALL=C", "LANGUAGE=de"}, comma({"-D", "0", "-Q", "0,01"}), "",
     "velarix-cli: Floating point division by zero.\n", 1},
#ifndef _WIN32
    // On Windows the user interface's language decides here.
    {"nothing_set_english", {}, comma({"-D", "0", "-Q", "0,01"}), "", "velarix-cli: Floating point division by zero.\n", 1},
#endif
};
// clang-format on

void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.name;
}

// The variables a row does not set, set empty (which counts as not set), so that on Windows the
// test's own (LC_ALL=C) does not reach the program either.
std::vector<std::string> only(std::vector<std::string> env)
{
    for (const char* name : {"LC_ALL=", "LC_MESSAGES=", "LANG=", "LANGUAGE="}) {
        bool set = false;
        for (const std::string& e : env) set = set || e.starts_with(name);
        if (!set) env.emplace_back(name);
    }
    return env;
}

class Language : public testing::TestWithParam<Row> {};

TEST_P(Language, SpeaksTheLocalesLanguage)
{
    const Row& r = GetParam();
    const cli::testing::Run run = runProgram(r.args, only(r.env));
    EXPECT_EQ(run.out, r.out);
    EXPECT_EQ(run.err, r.err);
    EXPECT_EQ(run.status, r.status);
}

INSTANTIATE_TEST_SUITE_P(Rows, Language, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageHelp, GermanAndEnglishWithTheAddressForBugs)
{
    struct Help {
        std::vector<std::string> env;
        std::vector<std::string> lines;
    };
    const Help kHelps[] = {
        {kGerman,
         {"Aufruf: velarix-cli [--flow|--slope] [--circular|--compact] [--ks MM]\n",
          "  -D, --diameter=MM             Durchmesser D [mm]\n",
          "      --slope                   Vorgabe \"Sohlgefälle I\"\n",
          "\nRückgabewert: 0 Erfolg, 1 eine Berechnung ist gescheitert, 2 Befehlszeile oder\n",
          "Vollständige Anleitung: man velarix-cli\nFehler melden Sie bitte an <info@velarix.example>.\n"}},
        {kC,
         {"Usage: velarix-cli [--flow|--slope] [--circular|--compact] [--ks MM]\n",
          "  -D, --diameter=MM             diameter D [mm]\n",
          "Full documentation: man velarix-cli\nReport bugs to <info@velarix.example>.\n"}},
    };
    for (const Help& h : kHelps) {
        const cli::testing::Run run = runProgram({"--help"}, only(h.env));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        for (const std::string& line : h.lines)
            EXPECT_NE(run.out.find(line), std::string::npos) << h.env[0] << line;
        // The last line is the address.
        EXPECT_TRUE(run.out.ends_with("<info@velarix.example>.\n")) << h.env[0];
    }
}

// A batch: German messages on standard error, with the column of the field; the table itself,
// its header, its names and its error cells (the window's messages), as in any other language.
TEST(LanguageBatch, MessagesInTheLanguageTableTheSame)
{
    const std::string table = "Haltung;D;Q\nH1;100;0,01\nH2;0;0,01\nH3;100;x\n";
    const std::vector<std::string> args = comma({"--batch", "-", "--keep", "Haltung"});
    const cli::testing::Run german = runProgram(args, only(kGerman), table);
    const cli::testing::Run c = runProgram(args, only(kC), table);
    EXPECT_EQ(german.out,
              "Haltung;D;Q;v;Q_result;Q_unit;hv_r;hv_oe;hv_ges;Re;lambda;v2_2g;regime;error\n"
              "H1;100;0,01;1,27;;;0;0;0;97194;0,018;0,08;turbulent;\n"
              "H2;0;0,01;;;;;;;;;;;Floating point division by zero.\n"
              "H3;100;x;;;;;;;;;;;'x' is not a valid floating point value.\n");
    EXPECT_EQ(german.err,
              "velarix-cli: Zeile 3, Spalte D: Division durch Null.\n"
              "velarix-cli: Zeile 4, Spalte Q: »x« ist keine gültige Gleitkommazahl.\n");
    EXPECT_EQ(german.status, 1);
    EXPECT_EQ(c.out, german.out);
    EXPECT_EQ(c.err,
              "velarix-cli: line 3: Floating point division by zero.\n"
              "velarix-cli: line 4, column Q: 'x' is not a valid floating point value.\n");
    EXPECT_EQ(c.status, 1);
}

// The system's reasons (the C library's texts) in German too.
TEST(LanguageSystemErrors, CannotOpenAndWriteError)
{
    const std::string missing = cli::testing::scratchPath("fehlt.csv");
    const cli::testing::Run open = runProgram({"--batch", missing}, only(kGerman));
    EXPECT_EQ(open.err,
              "velarix-cli: »" + missing +
                  "« lässt sich nicht öffnen: Datei oder Verzeichnis nicht gefunden\n");
    EXPECT_EQ(open.status, 2);
#ifndef _WIN32
    const cli::testing::Run full =
        runProgram(comma({"-D", "100", "-Q", "0,01"}), only(kGerman), "", cli::testing::Stdout::full);
    EXPECT_EQ(full.err, "velarix-cli: Schreibfehler: Kein Platz mehr auf dem Gerät\n");
    EXPECT_EQ(full.status, 3);
#endif
}

// JSON and CSV of one calculation, and JSON lines of a batch: byte for byte the same.
TEST(LanguageFormats, MachineReadableTheSameInEveryLanguage)
{
    const std::vector<std::vector<std::string>> kArgs = {
        comma({"--format", "json", "--slope", "--ks", "0,1", "-D", "100", "-I", "1"}),
        comma({"--format", "json", "-D", "0", "-Q", "0,01"}),
        comma({"--format", "csv", "-D", "10", "-Q", "0,00001"}),
        comma({"--batch", "-", "--format", "jsonl"}),
    };
    for (const std::vector<std::string>& args : kArgs) {
        const std::string table = "D;Q;mode\n100;0,01;\n0;0,01;flow\n";
        const cli::testing::Run german = runProgram(args, only(kGerman), table);
        const cli::testing::Run c = runProgram(args, only(kC), table);
        EXPECT_FALSE(german.out.empty()) << args[2];
        EXPECT_EQ(german.out, c.out) << args[2];
        EXPECT_EQ(german.status, c.status) << args[2];
    }
}

}  // namespace
