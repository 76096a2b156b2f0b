# The settings window has no sizing frame: under a window manager, the user's resize and
# maximise leave it at its own size, so no control is cut off or left in a corner.
from orvid_desktop import Orvid, act, find, poll, run

with Orvid() as orvid:
    app = orvid.accessible()
    act(find(app, name="F9 - Settings", role="push button"), "press")
    settings = orvid.window("^Settings ")
    size = lambda: orvid.geometry(settings)[2:]
    own = poll("the settings window shown at its size", lambda: size() if size()[0] > 100 else None)
    run("xdotool", "windowsize", settings, own[0] // 2, own[1] // 2)
    run("wmctrl", "-i", "-r", settings, "-b", "add,maximized_vert,maximized_horz")
    # The window manager's answer to each request has come once a later request is answered.
    run("xdotool", "windowmove", "--sync", settings, 40, 40)
    poll("the settings window moved", lambda: orvid.geometry(settings)[:2] == (40, 40) or None)
    assert size() == own, (size(), own)
    orvid.grab("settings-fixed-size", settings)
