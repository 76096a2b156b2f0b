# "Write CSV" in the real file dialog asks about the file it will write: "plain" typed beside the
# user's "plain.csv" brings the question whether to replace "plain.csv" (No: the dialog again,
# nothing written); "blank.csv ", "weird\name.csv" and "weird2\new.csv", names that the drive
# form cannot hold, are refused with the reason; and "plain" confirmed with Yes replaces
# "plain.csv" with the list. The user's other files stay as they were.
from orvid_desktop import Orvid, act, checksums, children, find, find_all, name, poll, role, run, text

USERS = {name: f"the user's own {name}\r\n".encode()
         for name in ("plain.csv", "blank.csv", "report.txt", "weird/name.csv", "weird2/notes.txt")}

with Orvid(ini={"PROCESS": {"Root": '"M:\\"'}}, env={"ZQ_DRIVES": "M={scratch}/media"},
           files={"media/Films/Alien/Alien.mkv": b"film", **{f"csv/{n}": b for n, b in USERS.items()}}) as orvid:
    folder = orvid.path("csv")
    before = checksums(folder)
    main = orvid.window("^Orvid ")
    app = orvid.accessible()
    scan = find(app, name="Scan Root", role="push button")
    act(scan, "press")
    cells = lambda: {name(c).strip() for c in find_all(app, role="table cell")}
    poll("the scan's rows", lambda: "Alien.mkv" in cells())
    poll("the scan's end", lambda: text(scan) == "Scan Root")
    act(find(app, name="F3 - Log File", role="push button"), "press")
    write = find(app, name="Write CSV", role="push button")

    def named(title, roles):
        return next((w for w in children(app) if name(w) == title and role(w) in roles), None)

    def type_into_file_dialog(typed):
        dialog = poll("the save dialog", lambda: named("Write CSV", ("dialog", "file chooser")))
        window = orvid.window("^Write CSV$")
        run("xdotool", "windowfocus", "--sync", window)
        run("xdotool", "type", "--delay", "20", f"{folder}/{typed}")
        run("xdotool", "key", "Return")
        return dialog

    def question():
        box = poll("the question", lambda: named("Write CSV", ("alert",)))
        return box, " ".join(text(t) for t in find_all(box, role="label"))

    # "plain": the question names plain.csv; No brings the dialog again, which is cancelled.
    act(write, "press")
    type_into_file_dialog("plain")
    box, shown = question()
    assert "plain.csv already exists" in shown, shown
    orvid.grab("write-csv-replace-question")
    act(find(box, name="No", role="push button"), "press")
    poll("the save dialog again", lambda: named("Write CSV", ("dialog", "file chooser")))
    run("xdotool", "key", "Escape")
    poll("the save dialog closed", lambda: named("Write CSV", ("dialog", "file chooser")) is None)
    assert checksums(folder) == before

    # "blank.csv ", "weird\name.csv" (beside weird/name.csv) and "weird2\new.csv" (beside the
    # folder weird2): refused, naming why; nothing is asked, written or replaced.
    for typed, why in (("blank.csv ", "ends in a blank"),
                       ("weird\\name.csv", "holds a character Windows forbids in a name"),
                       ("weird2\\new.csv", "holds a character Windows forbids in a name")):
        act(write, "press")
        type_into_file_dialog(typed)
        error = poll("the error dialog", lambda: named("Error", ("dialog", "frame", "alert")))
        shown = [text(t) for t in find_all(error, role="text")] + [text(t) for t in find_all(error, role="label")]
        assert "Error Writing CSV." in shown and f'"{typed}" {why}' in shown, shown
        act(find(error, name="OK", role="push button"), "press")
        poll("the error closed", lambda: named("Error", ("dialog", "frame", "alert")) is None)
        assert named("Write CSV", ("alert",)) is None
        assert checksums(folder) == before
        assert not (folder / "weird2" / "new.csv").exists()

    # "plain" confirmed: plain.csv holds the list, with one question asked.
    act(write, "press")
    type_into_file_dialog("plain")
    box, shown = question()
    act(find(box, name="Yes", role="push button"), "press")
    poll("the list in plain.csv", lambda: (folder / "plain.csv").read_bytes().startswith(b"Path;"))
    after = checksums(folder)
    assert sorted(after) == sorted(before), after
    assert all(after[n] == before[n] for n in ("blank.csv", "report.txt", "weird/name.csv")), after
