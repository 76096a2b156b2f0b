# With the settings file a link to /dev/zero, orvid starts and says in an error dialog that
# Orvid.INI is not a regular file; closed, it says so again for the write and ends, leaving the
# link as it was.
import os

from orvid_desktop import Orvid, act, children, find, find_all, name, poll, text


def error_answered(orvid, app, message):
    """Checks the error dialog's message and reason, then presses its OK."""
    orvid.window("^Error$")
    dialog = poll("the error dialog", lambda: next((w for w in children(app) if name(w) == "Error"), None))
    find(dialog, name="OK", role="push button")
    shown = " ".join(text(t) for r in ("text", "label") for t in find_all(dialog, role=r))
    assert message in shown and "Orvid.INI - not a regular file" in shown, shown
    act(find(dialog, name="OK", role="push button"), "press")
    poll("the error dialog closed", lambda: not orvid.windows("^Error$"))


orvid = Orvid()
(orvid.home / "Orvid.INI").symlink_to("/dev/zero")
with orvid:
    app = orvid.accessible()
    error_answered(orvid, app, "Error Reading Orvid.INI")
    main = poll("the main window", lambda: next((w for w in children(app) if name(w).startswith("Orvid ")), None))
    act(find(main, name="OK", role="push button"), "press")
    error_answered(orvid, app, "Error Writing Orvid.INI")
    orvid.wait_exit()
    assert os.readlink(orvid.home / "Orvid.INI") == "/dev/zero"
