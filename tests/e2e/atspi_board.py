# tests/e2e/atspi_board.py: reads the game's board over AT-SPI, as a screen reader would.
#   atspi_board.py names          the sixteen spot names, one a line, in spot order
#   atspi_board.py board          the board's role, name and description
#   atspi_board.py spot K         spot K's role, description and action names
#   atspi_board.py move K         invokes spot K's "Move" action
#   atspi_board.py win            the win window's role, name and description, then its
#                                 OK button's role, name and description
#   atspi_board.py menus          the menu bar's titles, one a line
#   atspi_board.py listen S       for S seconds, the name, description and focus events
#                                 from the game, one a line: event|name|description
import sys
import time

import pyatspi


def find(obj, wanted, depth=0):
    if obj is None or depth > 12:
        return None
    if wanted(obj):
        return obj
    for i in range(obj.childCount):
        found = find(obj.getChildAtIndex(i), wanted, depth + 1)
        if found is not None:
            return found
    return None


def in_game(wanted, what):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "tremik":
                found = find(app, wanted)
                if found is not None:
                    return found
        time.sleep(0.1)
    sys.exit(f"no {what} in the accessibility tree")


def board():
    return in_game(lambda o: o.name == "Board", "board")


def actions(obj):
    action = obj.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def listen(seconds):
    def heard(event):
        try:
            if event.host_application.name != "tremik":
                return
            source = event.source
            print(f"{event.type}|{source.name}|{source.description}", flush=True)
        except Exception:  # an object gone before it could be read
            pass
    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-name",
        "object:property-change:accessible-description", "object:state-changed:focused",
        "focus:")
    from gi.repository import GLib
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()


command = sys.argv[1]
if command == "listen":
    listen(float(sys.argv[2]))
    sys.exit()
if command == "menus":
    bar = in_game(lambda o: o.getRoleName() == "menu bar", "menu bar")
    print("\n".join(bar.getChildAtIndex(i).name for i in range(bar.childCount)))
    sys.exit()
if command == "win":
    win = in_game(lambda o: o.getRoleName() == "dialog" and o.name == "Well Done!", "win window")
    ok = find(win, lambda o: o.getRoleName() == "push button")
    print(f"{win.getRoleName()}|{win.name}|{win.description}")
    print(f"{ok.getRoleName()}|{ok.name}|{ok.description}")
    sys.exit()
b = board()
if command == "names":
    print("\n".join(b.getChildAtIndex(i).name for i in range(b.childCount)))
elif command == "board":
    print(f"{b.getRoleName()}|{b.name}|{b.description}")
elif command == "spot":
    spot = b.getChildAtIndex(int(sys.argv[2]))
    print(f"{spot.getRoleName()}|{spot.description}|{','.join(actions(spot))}")
elif command == "move":
    spot = b.getChildAtIndex(int(sys.argv[2]))
    spot.queryAction().doAction(actions(spot).index("Move"))
