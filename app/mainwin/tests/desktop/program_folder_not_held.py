# A copy of the program in a folder named "pro\g", beside a user's folder "pro/g" with its own
# Orvid.INI and Script.dat: the Windows view of the program folder would read as the user's
# folder. Orvid says at its start that it cannot address its folder as it stands, naming it,
# opens no main window and writes nothing, neither in the user's folder nor in its own.
from orvid_desktop import Orvid, act, checksums, children, find, name, poll, texts

USERS = {
    "pro/g/Orvid.INI": b'[PROCESS]\r\nRoot="Z:\\users-root\\"\r\n',
    "pro/g/Script.dat": b"the user's own script, not a layout table\n",
}

with Orvid(files=USERS, home="pro\\g") as orvid:
    users, own = checksums(orvid.path("pro")), checksums(orvid.home)
    assert len(users) == len(USERS) and "Orvid.INI" not in own, (users, own)
    orvid.window("^Error$")
    app = orvid.accessible()
    dialog = poll("the error dialog", lambda: next((w for w in children(app) if name(w) == "Error"), None))
    shown = texts(dialog)
    assert "Program Folder Name cannot be addressed as it stands." in shown, shown
    assert any(t.startswith(f"{orvid.home}/ - ") and '"pro\\g" holds a character' in t for t in shown), shown
    orvid.grab("program-folder-not-held")
    act(find(dialog, name="OK", role="push button"), "press")
    orvid.wait_exit()
    assert orvid.windows("^Orvid ") == []
    assert checksums(orvid.path("pro")) == users
    assert checksums(orvid.home) == own
