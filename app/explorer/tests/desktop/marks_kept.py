# The user's marks on the real desktop, both panels on one folder: a Del in the left panel lists
# the right panel again, which keeps its marks, so the right panel's next Del asks and takes the
# marked pictures, not the one under its cursor; the user's own F5 keeps the user's marks, so the
# next F6 converts the marked pictures.
import struct

from orvid_desktop import Orvid, act, children, find, find_all, name, poll, run


def bmp(width=8, height=8):
    """A 24-bit BMP of one colour."""
    row = (width * 3 + 3) // 4 * 4
    header = b"BM" + struct.pack("<IHHI", 54 + row * height, 0, 0, 54) + \
        struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, row * height, 2835, 2835, 0, 0)
    return header + (bytes([200, 100, 50]) * width + bytes(row - width * 3)) * height


NAMES = ("a", "b", "k", "m1", "m2", "x", "z2")
orvid = Orvid(ini={"PROCESS": {"Root": '"M:\\"', "AutoRSIcon": "folder|None|0|Fast|0|0"},
                   "EXPLORER": {"LPPath": "M:\\Same\\", "RPPath": "M:\\Same\\", "ConfirmDel": "0"}},
              files={f"media/Same/{n}.bmp": bmp() for n in NAMES}, env={"ZQ_DRIVES": "M={scratch}/media"})
same = orvid.path("media/Same")

with orvid:
    orvid.window("^Orvid ")
    app = orvid.accessible()
    act(find(app, name="F2 - Explorer", role="push button"), "press")
    explorer = orvid.window("^Explorer ")

    def cells(row):
        """The cells of that name in view, the left panel's first."""
        shown = [(c.get_extents(0), c) for c in find_all(app, name=row, role="table cell")]
        return [c for e, c in sorted(shown, key=lambda ec: ec[0].x) if e.width > 0]

    def press(side, row, *keys):
        """A click on the row of one panel (0 left, 1 right), which gives its list the focus, then keys."""
        both = poll(f"{row} in both panels", lambda: (lambda found: found if len(found) == 2 else None)(cells(row)))
        e = both[side].get_extents(0)
        run("xdotool", "windowfocus", "--sync", explorer)
        run("xdotool", "mousemove", e.x + e.width // 2, e.y + e.height // 2, "click", "1")
        run("xdotool", "key", *keys)

    def dialog(what, holds):
        """The program's dialog window that holds an accessible of that name."""
        return poll(what, lambda: next((w for w in children(app) if name(w) == holds or find_all(w, name=holds)), None))

    def answer(window, button):
        act(find(window, name=button, role="push button"), "press")

    press(1, "m1", "Insert")
    press(1, "m2", "Insert")
    press(0, "x", "Delete")
    poll("x deleted and gone from both panels", lambda: not (same / "x.bmp").exists() and not cells("x"))
    # The right panel's marks stand: Del asks, though deleting one picture asks nothing here.
    press(1, "z2", "Delete")
    answer(dialog("the question", "Delete Selected File(s) ?"), "OK")
    poll("m1 and m2 deleted", lambda: not (same / "m1.bmp").exists() and not (same / "m2.bmp").exists())
    assert (same / "z2.bmp").exists()

    press(0, "a", "Insert")
    press(0, "b", "Insert")
    press(0, "k", "F5")
    poll("k copied as the folder's icon, shown in both panels", lambda: len(cells("folder")) == 2)
    orvid.grab("explorer-marks-kept", explorer)
    run("xdotool", "key", "F6")
    options = dialog("the convert options", "Convert to AAI")
    answer(options, "OK")
    poll("the marked pictures converted", lambda: (same / "a.aai").exists() and (same / "b.aai").exists())
    assert not (same / "k.aai").exists()
    left = sorted(p.name for p in same.iterdir())
    assert left == ["a.aai", "a.bmp", "b.aai", "b.bmp", "folder.bmp", "k.bmp", "z2.bmp"], left
