#!/usr/bin/python3
# The accessibility tree of a running Velarix (process id in argv[1]) as AT-SPI serves it: the
# controls a screen reader announces, with their roles, names, checked states and the
# descriptions of the pictures. Presses the two "Hilfe" buttons through AT-SPI to open the info
# windows. Exits 0 when every expectation holds.
import sys
import time

import pyatspi

pid = int(sys.argv[1])
# Every wait polls until its condition holds, for at most a minute: a busy machine may be slow.
PATIENCE = 600  # steps of 0.1 s


def find_application():
    for _ in range(PATIENCE):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                frames = [w for w in app if w is not None and w.name == 'Velarix']
                if frames:
                    return app
        time.sleep(0.1)
    sys.exit('the program did not appear on the accessibility bus')


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def controls(app):
    return [(n.getRoleName(), n.name, n) for n in walk(app)]


def find(app, role, name):
    for r, n, node in controls(app):
        if r == role and n == name:
            return node
    return None


failures = []


def expect(app, role, name, checked=None, description=None):
    node = find(app, role, name)
    if node is None:
        seen = sorted({r for r, n, _ in controls(app) if n == name})
        failures.append(f'no {role} named "{name}" (with that name: {seen})')
        return None
    if checked is not None and node.getState().contains(pyatspi.STATE_CHECKED) != checked:
        failures.append(f'{role} "{name}": checked should be {checked}')
    if description is not None and not node.description.startswith(description):
        failures.append(f'{role} "{name}": description starts "{node.description[:80]}"')
    return node


app = find_application()

expect(app, 'radio button', 'Kreisprofil', checked=True)
expect(app, 'radio button', 'Beliebiges (kompaktes) Profil', checked=False)
expect(app, 'radio button', 'Durchfluss Q', checked=True)
expect(app, 'radio button', 'Sohlgefälle I', checked=False)
expect(app, 'push button', 'Berechnen')
expect(app, 'text', 'ζ Örtliche Verluste [1]')
expect(app, 'text', 'λ [1]')
expect(app, 'text', 'hv,ges [m]')
expect(app, 'image', 'Kreisprofil: Rohrquerschnitt mit dem Durchmesser D, mit Wasser gefüllt')

for button in ('Hilfe zur Rauheit ks', 'Hilfe zu den örtlichen Verlusten'):
    node = expect(app, 'push button', button)
    if node is not None:
        node.queryAction().doAction(0)

for _ in range(PATIENCE):
    if find(app, 'image', 'Absperrschieber: Verlustbeiwerte ζ') and find(
            app, 'image', 'Tabelle: Absolute Rauheiten k technischer Oberflächen'):
        break
    time.sleep(0.1)

expect(app, 'image', 'Tabelle: Absolute Rauheiten k technischer Oberflächen',
       description='Werkstoff; Art, Form und Beschaffenheit der Oberfläche\nk in mm\nvon; bis\n'
                   'Kupfer, Messing, Stahl; Rohr, technisch glatt; 0,00135; 0,00152\n')
for tab in ('Einlauf', 'Krümmer', 'Segmentkrümmer', 'Kniestück', 'Verengung/Erweiterung', 'Abzweig',
            'Schieber'):
    expect(app, 'page tab', tab)
expect(app, 'image', 'Einlauf: Verlustbeiwerte ζe', description='Einlaufverluste ζe\na) Trompetenförmiger Einlauf\n')
expect(app, 'image', 'Absperrschieber: Verlustbeiwerte ζ',
       description='Absperrschieber: Verlustbeiwerte ζ\nÖffnung; ganz offen; ¾ offen; ½ offen; ¼ offen\n')

if failures:
    print('\n'.join(failures))
    sys.exit(1)
print('the accessibility tree reads as expected')
