# Start double-clicked with the mouse, as users click buttons: the second click comes within the
# desktop's double-click interval, while the button already reads "Stop", and the pass goes on to
# its end, every cover converted and the catalog made. A single click on "Stop" later than that
# still stops a running pass before its end, without a catalog.
import os
import subprocess
import time
from pathlib import Path

from orvid_desktop import Orvid, act, extents, find, find_all, poll, read_ini, text, texts

FILMS = 100
COVER = subprocess.run(["convert", "-size", "2000x3000", "gradient:red-blue", "png:-"], capture_output=True,
                       check=True).stdout
MEDIA = {}
for n in range(FILMS):
    MEDIA[f"media/Films/Film {n:03}/Film {n:03}.mkv"] = b"film"
    MEDIA[f"media/Films/Film {n:03}/folder.png"] = COVER
INI = read_ini(Path(os.environ["ORVID_FOLDER"]) / "Orvid.INI")
INI["PROCESS"]["Root"] = '"M:\\"'
# More than twice the desktop's double-click interval (Qt's 400 ms here): a click that much
# after the one before is a click of its own.
LATER = 1.0

with Orvid(ini=INI, files=MEDIA, env={"ZQ_DRIVES": "M={scratch}/media"}) as orvid:
    films = orvid.path("media/Films")
    catalog = orvid.path("media/_CatVideo")
    covers = lambda: sum(1 for n in range(FILMS) if (films / f"Film {n:03}" / "folder.aai").exists())
    orvid.window("^Orvid ")
    app = orvid.accessible()
    scan = find(app, name="Scan Root", role="push button")
    act(scan, "press")
    poll("the scan's end", lambda: text(scan) == "Scan Root" and "Ready" in texts(app, ("text",)))
    start = find(app, name="Start", role="push button")
    x, y, width, height = extents(start)
    centre = (x + width // 2, y + height // 2)
    running = lambda: text(start) == "Stop"
    ended = lambda: text(start) == "Start" and "Ready." in texts(app, ("text",))

    # One click starts the pass; one click well after it stops the pass before its end.
    orvid.xdotool("mousemove", *centre, "click", "1")
    clicked = time.monotonic()
    poll("the pass running", running)
    poll("a click's time past", lambda: time.monotonic() - clicked > LATER)
    orvid.xdotool("mousemove", *centre, "click", "1")
    poll("the pass stopped", ended)
    stopped_at = covers()
    assert stopped_at < FILMS, stopped_at
    assert not catalog.exists()

    # A double-click starts the pass, which runs to its end.
    orvid.xdotool("mousemove", *centre, "click", "--repeat", "2", "--delay", "60", "1")
    poll("the pass running", running)
    # A slow (sanitized) build takes its time: the deadline holds while the pass makes no cover.
    while not ended():
        made = covers()
        poll("the pass's next cover or its end", lambda: ended() or covers() > made)
    assert covers() == FILMS, (covers(), stopped_at)
    assert catalog.is_dir() and any(catalog.iterdir()), "no catalog"
    assert not find_all(app, name="Error", role="dialog")
