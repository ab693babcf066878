#!/usr/bin/python3
# Drives the real program with the keyboard (xdotool) while Orca reads it, and checks what Orca
# says: the inputs and results of the worked example with their names, units and values, the
# error box of a bad number, the two info windows with a walk through a table, and a double
# click on a result. On success it prints what Orca said (long utterances shortened).
# Usage: screen_reader_speech.py <velarix> <work folder>
import builtins
import os
import re
import subprocess
import sys
import time

program, work = sys.argv[1], sys.argv[2]
log_path = os.path.join(work, 'orca.log')

# Orca writes its debug log through a buffered file; run it with that file line-buffered, so
# each utterance is in the log as soon as it is said. Orca also refuses to start beside any other
# Orca of the user (and --replace would kill them): this one has an X display and a session bus
# of its own, so others are left alone and do not count.
launcher = os.path.join(work, 'orca_line_buffered.py')
with open(launcher, 'w', encoding='utf-8') as f:
    f.write('''import builtins, runpy, sys
log = sys.argv[1]
_open = builtins.open
def line_buffered(file, mode='r', *args, **kwargs):
    if file == log and 'w' in mode:
        return _open(file, mode, buffering=1, encoding='utf-8')
    return _open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ['orca', '-d', 'speech', '--debug-file=' + log]
orca = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')
orca['main'].__globals__['otherOrcas'] = lambda: []
sys.exit(orca['main']())
''')

# Generous: a loaded 2-core machine takes seconds where an idle one takes milliseconds.
BOUND = 120

processes = []


def stop_all():
    for p in reversed(processes):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:
                p.kill()


def fail(message):
    said = '\n'.join(f'  {u!r}' for u in utterances()[-40:])
    print(f'FAIL: {message}\nlast utterances:\n{said}')
    stop_all()
    sys.exit(1)


def utterances():
    try:
        with open(log_path, encoding='utf-8', errors='replace') as f:
            text = f.read()
    except FileNotFoundError:
        return []
    # The log indents the continuation lines of an utterance of several lines.
    return [re.sub(r'\n +', '\n', u) for u in re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", text, re.S)]


heard = 0  # utterances already matched or passed over


def expect(*patterns, bound=BOUND):
    """Waits until Orca says, after what was heard so far, utterances matching the patterns in
    this order (regular expressions, searched in each utterance)."""
    global heard
    deadline = time.monotonic() + bound
    while True:
        said = utterances()
        position = heard
        matched = []
        for pattern in patterns:
            while position < len(said) and not re.search(pattern, said[position]):
                position += 1
            if position == len(said):
                break
            matched.append(said[position])
            position += 1
        if len(matched) == len(patterns):
            heard = position
            return matched
        if time.monotonic() > deadline:
            fail(f'Orca did not say {patterns[len(matched)]!r} (after {list(patterns[:len(matched)])})')
        for p in processes:
            if p.poll() is not None:
                fail(f'{p.args[0]} ended with status {p.returncode}')
        time.sleep(0.05)


def key(*names):
    subprocess.run(['xdotool', 'key', '--clearmodifiers', *names], check=True)


def tab(*patterns):
    key('Tab')
    return expect(*patterns)


def type_text(text):
    subprocess.run(['xdotool', 'type', '--delay', '20', text], check=True)


orca = subprocess.Popen(['/usr/bin/python3', launcher, log_path], stdout=subprocess.DEVNULL,
                        stderr=open(os.path.join(work, 'orca.err'), 'w'))
processes.append(orca)
# Orca listens once its registry runs.
deadline = time.monotonic() + BOUND
while 'ORCA: Starting registry' not in (open(log_path, errors='replace').read() if os.path.exists(log_path) else ''):
    if time.monotonic() > deadline or orca.poll() is not None:
        fail('Orca did not start')
    time.sleep(0.05)

velarix = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, 'velarix.err'), 'w'))
processes.append(velarix)

# The main window, with the focus on the selected profile kind.
expect(r'^Velarix\.$', r'^Kreisprofil\.$')

# The worked example, typed field by field; each field is announced with its name and unit.
tab(r'^Berechnen')
tab(r'^Durchfluss Q\.$')
inputs = [
    (r'^Rauheit ks  \[mm\] ', '0,1'),
    (r'^ζ Örtliche Verluste \[1\] ', '2'),
    (r'^Durchmesser D  \[mm\] ', '100'),
    (r'^Durchfluss Q  \[m³/s\] ', '0,01'),
    (r'^Rohrlänge L  \[m\] ', '100'),
]
for name, value in inputs:
    tab(name)
    type_text(value)
tab(r'^Hilfe zur Rauheit ks')
tab(r'^Hilfe zu den örtlichen Verlusten')
results = [
    (r'^v \[m/s\] nur lesbar', '1,27'),
    (r'^hv,r \[m\] nur lesbar', '1,84'),
    (r'^hv,ö \[m\] nur lesbar', '0,17'),
    (r'^hv,ges \[m\] nur lesbar', '2'),
    (r'^Re nur lesbar', '97194'),
    (r'^λ \[1\] nur lesbar', '0,022'),
    (r'^v²/2g \[m\] nur lesbar', '0,08'),
]
# Before "Berechnen" the results are empty: each is announced by its name all the same.
for name, _ in results:
    tab(name)
tab(r'^Ende')
tab(r'^Profilart')
tab(r'^Berechnen')
key('space')
# The focus stays on the button; the first result is announced with its name.
expect(r'v \[m/s\] 1,27')

# Back through the results: each with its name and unit, then its value.
key('shift+Tab')
expect(r'^Profilart')
key('shift+Tab')
expect(r'^Ende')
for name, value in reversed(results):
    key('shift+Tab')
    expect(name, '^' + re.escape(value) + r'\b')

# A bad number: the length typed over with "1,,5"; the error box says what is wrong.
for _ in range(3):
    key('shift+Tab')
expect(r'^Rohrlänge L  \[m\] ', r'^100\b')
type_text('1,,5')
for pattern in [r'^Hilfe zur', r'^Hilfe zu den', r'^v \[m/s\]', r'^hv,r', r'^hv,ö', r'^hv,ges', r'^Re ', r'^λ',
                r'^v²/2g', r'^Ende', r'^Profilart', r'^Berechnen']:
    tab(pattern)
key('space')
expect(r"'1,,5' is not a valid floating point value\.")
key('Return')
expect(r'^Berechnen')

# The roughness window: its picture has the focus; the table is read by say-all and walked
# cell by cell with its headings.
for pattern in [r'^Vorgabe', r'^Rauheit ks', r'^ζ Örtliche', r'^Durchmesser D', r'^Durchfluss Q  ',
                r'^Rohrlänge L', r'^Hilfe zur Rauheit ks']:
    tab(pattern)
key('space')
expect(r'^Info - Rauheiten ks\.$', r'^Tabelle: Absolute Rauheiten k technischer Oberflächen',
       r'^Werkstoff; Art, Form und Beschaffenheit der Oberfläche\nk in mm\nvon; bis\n'
       r'Kupfer, Messing, Stahl; Rohr, technisch glatt; 0,00135; 0,00152\n')
key('KP_Add')
expect(r'^Tabelle: Absolute Rauheiten k technischer Oberflächen',
       r'(?s)\nKupfer, Messing, Stahl; Rohr, technisch glatt; 0,00135; 0,00152\n.*\nErde; Sand oder Kies, eben')
key('Down')
expect(r'Tabelle mit \d+ Zeilen 4 Spalten', r'^Kupfer, Messing, Stahl\.$', r'^Rohr, technisch glatt\.$',
       r'^0,00135\.$', r'^0,00152\.$')
key('Right')
expect(r'^Art, Form und Beschaffenheit der Oberfläche .*Rohr, technisch glatt\.$')
key('Right')
expect(r'^k in mm von .*0,00135\.$')
key('Right')
expect(r'^k in mm bis .*0,00152\.$')
key('Down')
expect(r'^Rohr, aus Blech geschweißt, neu\.$', r'^0,04\.$', r'^0,1\.$')
key('alt+F4')
expect(r'^Velarix\.$', r'^Hilfe zur Rauheit ks')

# The local-losses window: the tabs, then the picture of the page, one table walked.
tab(r'^Hilfe zu den örtlichen Verlusten')
key('space')
expect(r'^Info - Örtliche Verluste\.$', r'^Einlauf')
tab(r'^Einlauf: Verlustbeiwerte ζe', r'^Einlaufverluste ζe\na\) Trompetenförmiger Einlauf\nζe = 0,03 … 0,1')
key('shift+Tab')
expect(r'^Einlauf')
key('Right')
expect(r'^Krümmer')
tab(r'^Krümmer: Verlustbeiwerte ζ', r'^Krümmer: Verlustbeiwerte ζ\n')
key('Down')
expect(r'Tabelle mit 5 Zeilen 7 Spalten', r'^d\.$', r'^0,04\.$', r'^0,05\.$', r'^0,11\.$', r'^0,14\.$',
       r'^0,21\.$', r'^0,51\.$')
key('Right')
expect(r'^glattes Rohr, δ = 15° .*0,04\.$')
key('End')
expect(r'^rau 90° .*0,51\.$')

# Verengung/Erweiterung: two tables, each announced by its own name as Down enters it.
key('shift+Tab')
expect(r'^Krümmer')
for page in ['Segmentkrümmer', 'Kniestück', 'Verengung/Erweiterung']:
    key('Right')
    expect('^' + re.escape(page))
tab(r'^Verengung und Erweiterung: Verlustbeiwerte ζ')
key('Down')
expect(r'^Verengung\.$', r'^Tabelle mit 2 Zeilen 9 Spalten', r'^θ = 60°')
for _ in range(2):
    key('Down')
expect(r'^Erweiterung\.$', r'^Tabelle mit 2 Zeilen 9 Spalten', r'^θ = 10°')
# Abzweig: a table whose rows ζ2 and ζ3 are headed by their β.
key('shift+Tab')
expect(r'^Verengung/Erweiterung')
key('Right')
expect(r'^Abzweig')
tab(r'^Abzweig: Verlustbeiwerte ζ')
key('Down')
expect(r'^Abzweig\.$', r'^Tabelle mit 4 Zeilen 8 Spalten', r'^β = 90°', r'^ζ2\.$', r'^1,00\.$')
key('Down')
expect(r'^ζ3\.$', r'^0,00\.$')
key('Right')
expect(r'ζ3\.$')
key('Right')
expect(r'0,0 1\).*0,00\.$')

# A double click with the mouse on the last digit of "1,27" selects the whole number, as Orca
# hears it (a comma is no word break here).
key('alt+F4')
expect(r'^Velarix\.$')
window = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^Velarix$'], check=True,
                        capture_output=True, text=True).stdout.split()[0]
info = subprocess.run(['xwininfo', '-id', window], check=True, capture_output=True, text=True).stdout
left = int(re.search(r'Absolute upper-left X:\s+(-?\d+)', info).group(1))
top = int(re.search(r'Absolute upper-left Y:\s+(-?\d+)', info).group(1))
# LabeledEdit9 lies at 98, 5 in Panel1 at 356, 213 (ui/main/form1.ui); "1,27" starts at its left.
subprocess.run(['xdotool', 'mousemove', str(left + 356 + 98 + 24), str(top + 213 + 5 + 11)], check=True)
subprocess.run(['xdotool', 'click', '--repeat', '2', '--delay', '80', '1'], check=True)
expect(r'^1,27( ausgewählt)?\.?$')

# The window "Bemessung", opened with Ctrl+B: the question, then each field the smallest pipe
# reads with its name and unit (the others are greyed and skipped; a box beside a field is heard
# by its choice), and the answer announced with its name; then the results with their names and
# units.
key('ctrl+b')
expect(r'^Bemessung\.$', r'^Kleinstes Rohr, das die Grenze einhält')
tab(r'^Durchfluss Q')
design_inputs = [
    (r'^Rauheit ks  \[mm\] ', '0,1', r'^Vorgaben … combo box'),
    (r'^Örtliche Verluste Σζ  \[1\] ', '5', r'^Formstücke'),
    (r'^Durchfluss Q \[l/s\] ', '25', r'^l/s combo box'),
    (r'^Rohrlänge L  \[m\] ', '1000', None),
    (r'^Wassertemperatur  \[°C\] ', None, None),
    (r'^Grenze hv,ges  \[m\] ', '5', r'^hv,ges combo box'),
]
for name, value, beside in design_inputs:
    tab(name)
    if value:
        type_text(value)
    if beside:
        tab(beside)
key('Return')
expect(r'Ergebnis DN 200, D \[mm\] = 200')
tab(r'^Rohr aus einem Katalog combo box')
tab(r'^Suche im Katalog')
key('Tab')  # the catalogue's list, empty for the DN series
for pattern in [r'^Leistungstabelle', r'^Ergebnis nur lesbar', r'^Nachbar, der nicht genügt nur lesbar']:
    tab(pattern)
for name, value in [(r'^v \[m/s\] nur lesbar', '0,8'), (r'^Q \[m³/s\] nur lesbar', None),
                    (r'^Re nur lesbar', '121492'), (r'^λ \[1\] nur lesbar', '0,02'),
                    (r'^v²/2g \[m\] nur lesbar', '0,03'), (r'^hv,r \[m\] nur lesbar', '3,2'),
                    (r'^hv,ö \[m\] nur lesbar', '0,16'), (r'^hv,ges \[m\] nur lesbar', '3,36')]:
    if value:
        tab(name, '^' + re.escape(value) + r'\b')
    else:
        tab(name)

stop_all()
for u in utterances():
    line = u.replace('\n', ' | ')
    print(line if len(line) <= 160 else line[:157] + '...')
print('Orca reads the program as expected')
