# Started by its full path from a user's folder, as a shell or a launcher starts it, orvid's home
# is the folder of its executable: it reads its settings, help file and pictures there, writes its
# settings and the scan's list of left-out entries there, and leaves the user's folder, which
# holds files of the very same names, byte for byte as it was.
from orvid_desktop import Orvid, act, checksums, children, find, find_all, name, poll, text

LEFT_OUT = "Film "  # a name Windows cannot hold: the scan lists it in ScanLeftOut.txt
USERS = {
    "user/Script.dat": b"the user's own script, not a layout table\n",
    "user/VExtensions.dat": b"the user's notes on video\n",
    "user/AExtensions.dat": b"the user's notes on audio\n",
    "user/Orvid.INI": b'[PROCESS]\r\nRoot="Z:\\users-root\\"\r\n[MAIN]\r\nMainWinPos=1,2,3,4\r\n',
    "user/Orvid.HLP": b"the user's own help text\r\n",
    "user/ScanLeftOut.txt": b"0 entries left out of M:\\\r\n",
    "user/DuneC.jpg": b"not a picture",
    "user/DuneP.jpg": b"not a picture either",
    "user/Covers/Folder.aai": b"the user's cover",
    "user/Chars/.MainV.aai": b"the user's character",
}
MEDIA = {"media/Films/Alien/Alien.mkv": b"film", f"media/Films/{LEFT_OUT}/Film.mkv": b"film"}

with Orvid(ini={"PROCESS": {"Root": '"M:\\"'}}, files={**USERS, **MEDIA}, env={"ZQ_DRIVES": "M={scratch}/media"},
           start_in="user") as orvid:
    before = checksums(orvid.path("user"))
    assert len(before) == len(USERS), before
    window = orvid.window("^Orvid ")
    app = orvid.accessible()
    entries = lambda: [text(t) for t in find_all(app, role="text")]
    poll("the home's root in the entry", lambda: "M:\\" in entries())
    assert not any("users-root" in t for t in entries()), entries()

    scan = find(app, name="Scan Root", role="push button")
    act(scan, "press")
    poll("the scan's list of left-out entries in the home", lambda: (orvid.home / "ScanLeftOut.txt").exists())
    poll("the scan's end", lambda: text(scan) == "Scan Root")

    orvid.xdotool("windowfocus", "--sync", window)
    orvid.xdotool("key", "--window", window, "F1")
    help_box = poll("the help file's window", lambda: next((w for w in children(app) if name(w) == "Orvid.HLP"), None))
    shown = " ".join(text(t) for t in find_all(help_box, role="label"))
    assert "ORVID - HELP" in shown and "the user's own" not in shown, shown
    act(find(help_box, name="OK", role="push button"), "press")
    poll("the help closed", lambda: not any(name(w) == "Orvid.HLP" for w in children(app)))

    act(find(app, name="OK", role="push button"), "press")
    orvid.wait_exit()
    assert checksums(orvid.path("user")) == before
    assert sorted(p.name for p in orvid.path("user").rglob("*")) == sorted(
        {*(p.split("/")[-1] for p in USERS), "Covers", "Chars"})
    saved = orvid.ini()
    assert saved["PROCESS"]["Root"] == '"M:\\"', saved
    assert saved["MAIN"]["MainWinPos"].count(",") == 3, saved
    assert LEFT_OUT in (orvid.home / "ScanLeftOut.txt").read_bytes().decode("cp1252")
