# "disk" and "disk " side by side on one drive, "M:\disk" the stored root and scanned: a blank
# typed after the root in the entry names "disk ", which no path reaches as it stands. Start and
# Scan Root refuse it with a message naming the blank, the pass never runs on "disk" (its
# folder files, covers and old catalog stay), "disk " stays too, and the stored root is kept.
import os
import subprocess
from pathlib import Path

from orvid_desktop import Orvid, act, children, extents, find, find_all, name, poll, read_ini, run, text, texts, checksums

COVER = subprocess.run(["convert", "-size", "60x90", "gradient:red-blue", "jpg:-"], capture_output=True,
                       check=True).stdout
FILES = {
    "media/disk/Films/Alien (1979)/Alien.mkv": b"film",
    "media/disk/Films/Alien (1979)/folder.jpg": COVER,
    "media/disk/_CatVideo/(All)/stale.txt": b"stale",
    "media/disk /Films/Ran (1985)/Ran.mkv": b"film",
    "media/disk /Films/Ran (1985)/folder.jpg": COVER,
}
INI = read_ini(Path(os.environ["ORVID_FOLDER"]) / "Orvid.INI")
INI["PROCESS"]["Root"] = '"M:\\disk"'


def refused(orvid, app):
    """The error dialog's texts once it says the root cannot be addressed; closed with OK."""
    orvid.window("^Error$")
    dialog = poll("the error dialog", lambda: next((w for w in children(app) if name(w) == "Error"), None))
    said = poll("the refusal", lambda: "Root Folder Name cannot be addressed as it stands." in texts(dialog)
                and texts(dialog))
    act(find(dialog, name="OK", role="push button"), "press")
    poll("the error dialog closed", lambda: not orvid.windows("^Error$"))
    return said


with Orvid(ini=INI, files=FILES, env={"ZQ_DRIVES": "M={scratch}/media"}) as orvid:
    window = orvid.window("^Orvid ")
    app = orvid.accessible()
    scan = find(app, name="Scan Root", role="push button")
    act(scan, "press")
    poll("the scan of M:\\disk", lambda: text(scan) == "Scan Root" and "Ready" in texts(app))
    before = checksums(orvid.path("media"))

    entry = poll("the root entry", lambda: next((t for t in find_all(app, role="text") if text(t) == "M:\\disk"), None))
    x, y, width, height = extents(entry)
    run("xdotool", "windowfocus", "--sync", window)
    run("xdotool", "mousemove", x + width // 2, y + height // 2, "click", "1")
    run("xdotool", "key", "End")
    run("xdotool", "type", " ")
    poll("the blank typed after the root", lambda: text(entry) == "M:\\disk ")

    for button in ("Start", "Scan Root"):
        act(find(app, name=button, role="push button"), "press")
        said = refused(orvid, app)
        assert any('"disk " ends in a blank' in t for t in said), said
        assert find_all(app, name=button, role="push button"), f"{button} reads {button} again"
        assert checksums(orvid.path("media")) == before

    act(find(app, name="OK", role="push button"), "press")
    orvid.wait_exit()
    assert orvid.ini()["PROCESS"]["Root"] == '"M:\\disk"', orvid.ini()["PROCESS"]
    assert checksums(orvid.path("media")) == before
