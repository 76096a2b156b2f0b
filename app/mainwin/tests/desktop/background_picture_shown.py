# The main window's background picture is the program folder's DuneC.jpg, and DuneP.jpg once
# "Dune Prime" is chosen in the settings window: the window's image box shows each picture's
# colours on the screen, not an empty box.
import subprocess

from orvid_desktop import Orvid, act, children, extents, find, find_all, poll, role


def colour(orvid, box):
    """The mean (red, green, blue) from 0 to 1 of the screen's box (x, y, width, height)."""
    picture = orvid.grab("main-window-background")
    x, y, w, h = box
    out = subprocess.run(["convert", str(picture), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-format",
                          "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(float(v) for v in out.split())


def dark_and(channel):
    """A check that the colour is dark (the banners are) with that channel the strongest."""
    return lambda c: max(c) < 0.5 and c[channel] == max(c)


with Orvid() as orvid:
    window = orvid.window("^Orvid ")
    app = orvid.accessible()
    main = poll("the main window", lambda: next((w for w in children(app) if w.get_name().startswith("Orvid ")), None))
    find(main, name="OK", role="push button")  # the window's controls are all there
    # The picture's box: the widest image or label without a name (an image shown, or none), its
    # strip above the buttons inside it.
    boxes = [a for r in ("image", "label") for a in find_all(main, role=r) if not a.get_name()]
    image = max(boxes, key=lambda a: extents(a)[2])
    x, y, w, h = extents(image)
    buttons = min(extents(b)[1] for b in find_all(main, role="push button") if y <= extents(b)[1] < y + h)
    strip = (x + 4, y + 4, w - 8, buttons - y - 8)
    poll("DuneC.jpg's blue in the box", lambda: dark_and(2)(colour(orvid, strip)))

    act(find(main, name="F9 - Settings", role="push button"), "press")
    settings = poll("the settings window",
                    lambda: next((a for a in children(app) if a.get_name().startswith("Settings ")), None))
    act(find(settings, name="Misc", role="page tab"), "press")
    act(find(settings, name="Dune Prime", role="radio button"), "toggle")
    act(find(settings, name="OK", role="push button"), "press")
    poll("DuneP.jpg's red in the box", lambda: dark_and(0)(colour(orvid, strip)))

    act(find(main, name="OK", role="push button"), "press")
    orvid.wait_exit()
    assert orvid.ini()["MAIN"]["BackGround"] == "2", orvid.ini()
