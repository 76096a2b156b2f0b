# The explorer closed with F10 and opened again goes on where the user left it: both panels on
# the folders they were moved to (a typed path, then Enter on a folder), each path field's list
# holding the folders shown before, and lazy mode still running from the folder it had reached.
import os
from pathlib import Path

from orvid_desktop import Orvid, act, cell_shown, children, find, find_all, name, poll, read_ini, run, states, text, walk

MEDIA = {f"media/Films/{film}/{film.lower()}-film.mkv": b"film" for film in ("Alien", "Brazil", "Casino", "Dune")}
MEDIA.update({"media/Music/Abba/abba-song.mp3": b"song", "media/Pictures/in-pictures.txt": b"pictures"})
# The program folder's own settings, on the disk M:, both panels on M:\Pictures\.
INI = read_ini(Path(os.environ["ORVID_FOLDER"]) / "Orvid.INI")
INI["PROCESS"]["Root"] = '"M:\\"'
INI.setdefault("EXPLORER", {}).update({"LPPath": "M:\\Pictures\\", "RPPath": "M:\\Pictures\\"})


with Orvid(ini=INI, files=MEDIA, env={"ZQ_DRIVES": "M={scratch}/media"}) as orvid:
    orvid.window("^Orvid ")
    app = orvid.accessible()
    scan = find(app, name="Scan Root", role="push button")
    act(scan, "press")
    folders = next(t for t in find_all(app, role="tree") if find_all(t, name="Folder", role="table column header"))
    poll("the scan's rows", lambda: "abba-song.mp3" in {name(c).strip() for c in find_all(folders, role="table cell")})
    poll("the scan's end", lambda: text(scan) == "Scan Root")

    def open_explorer():
        act(find(app, name="F2 - Explorer", role="push button"), "press")
        return orvid.window("^Explorer ")

    def path_fields():
        """The left and right path fields: the explorer's wide combo boxes, left to right."""
        wide = [(c.get_extents(0), c) for c in find_all(app, role="combo box") if c.get_extents(0).width >= 100]
        return [c for e, c in sorted(wide, key=lambda ec: ec[0].x)]

    def history(side):
        """The folders a path field's list offers, newest first."""
        return [name(item) for item in find_all(path_fields()[side], role="list item")]

    def type_path(side, typed):
        run("xdotool", "windowfocus", "--sync", explorer)
        run("xdotool", "key", f"alt+{side + 1}")
        poll("the path field focused", lambda: any("focused" in states(c) for c in walk(path_fields()[side])))
        run("xdotool", "key", "ctrl+a")
        run("xdotool", "type", "--delay", "50", typed)
        poll(f"{typed!r} alone in the field", lambda: name(path_fields()[side]) == typed)
        run("xdotool", "key", "Return")

    def click(cell):
        """A click on a panel's row, which gives its list the focus."""
        x, y = (lambda e: (e.x + e.width // 2, e.y + e.height // 2))(find(app, name=cell, role="table cell").get_extents(0))
        run("xdotool", "mousemove", x, y, "click", "1")

    def lazy_step(key):
        """Right or Left in the left panel; the right path field's folder once it moved."""
        before = name(path_fields()[1])
        click("abba-song")
        run("xdotool", "key", key)
        return poll(f"the right panel moved by {key}", lambda: name(path_fields()[1]) != before and name(path_fields()[1]))

    explorer = open_explorer()
    poll("both panels in M:\\Pictures\\", lambda: cell_shown(app, "in-pictures"))
    # The left panel to M:\Music\ typed, then Enter on its first folder; the right one likewise.
    type_path(0, "M:\\Music\\")
    poll("the left panel in M:\\Music\\", lambda: cell_shown(app, "Abba"))
    run("xdotool", "key", "Down", "Return")
    poll("the left panel in M:\\Music\\Abba\\", lambda: cell_shown(app, "abba-song"))
    type_path(1, "M:\\Films\\")
    poll("the right panel in M:\\Films\\", lambda: cell_shown(app, "Dune"))
    run("xdotool", "key", "Down", "Return")
    poll("the right panel in M:\\Films\\Alien\\", lambda: cell_shown(app, "alien-film"))
    left_history = ["M:\\Music\\Abba\\", "M:\\Music\\", "M:\\Pictures\\"]
    assert history(0) == left_history, history(0)
    assert history(1) == ["M:\\Films\\Alien\\", "M:\\Films\\", "M:\\Pictures\\"], history(1)

    # Lazy mode started with its options as they come, then two folders on and one back.
    act(find(app, name="Lazy", role="push button"), "press")
    options = poll("the lazy mode options", lambda: next((w for w in children(app) if name(w) == "Lazy Mode Options"),
                                                          None))
    act(find(options, name="OK", role="push button"), "press")
    find(app, name="Stop", role="push button")
    poll("the right panel on lazy mode's first folder", lambda: name(path_fields()[1]) != "M:\\Films\\Alien\\")
    lazy_step("Right")
    second = name(path_fields()[1])
    third = lazy_step("Right")
    assert lazy_step("Left") == second
    right_history = history(1)
    right_entries = {name(c) for c in find_all(app, role="table cell")}

    run("xdotool", "windowfocus", "--sync", explorer)
    run("xdotool", "key", "F10")
    poll("the explorer closed", lambda: not orvid.windows("^Explorer "))
    explorer = open_explorer()
    poll("the left panel in M:\\Music\\Abba\\ again", lambda: cell_shown(app, "abba-song"))
    assert [name(field) for field in path_fields()] == ["M:\\Music\\Abba\\", second], [name(f) for f in path_fields()]
    assert history(0) == left_history, history(0)
    assert history(1) == right_history, (history(1), right_history)
    assert {name(c) for c in find_all(app, role="table cell")} == right_entries
    find(app, name="Stop", role="push button", timeout=5)
    orvid.grab("explorer-reopened", explorer)
    assert lazy_step("Right") == third
