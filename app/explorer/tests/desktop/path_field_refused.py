# The explorer's path field opens only the folder the user typed: beside "Film" and "Film ",
# typing "M:\Films\Film " and Enter is refused with a message (no path reaches "Film " as it
# stands) and the panel stays where it was, never opening "Film"; a typed folder that is not
# there says so; "M:\Films\Film" typed opens "Film".
import os

from orvid_desktop import Orvid, act, cell_shown, children, find, find_all, name, poll, run, states, text, texts, walk

orvid = Orvid(ini={"EXPLORER": {"LPPath": "M:\\Start\\", "RPPath": "M:\\Start\\"}},
              files={"media/Start/start.txt": b"start", "media/Films/Film/in-film.mkv": b"film",
                     "media/Films/Film /in-blank.mkv": b"blank"})
os.environ["ZQ_DRIVES"] = f"M={orvid.path('media')}"


with orvid:
    orvid.window("^Orvid ")
    app = orvid.accessible()
    act(find(app, name="F2 - Explorer", role="push button"), "press")
    explorer = orvid.window("^Explorer ")
    poll("the left panel in M:\\Start\\", lambda: cell_shown(app, "start"))

    def left_path():
        """The left path field: the leftmost wide combo box."""
        wide = [(c.get_extents(0), c) for c in find_all(app, role="combo box") if c.get_extents(0).width >= 100]
        return min(wide, key=lambda ec: ec[0].x)[1]

    def type_path(typed):
        run("xdotool", "windowfocus", "--sync", explorer)
        run("xdotool", "key", "alt+1")
        poll("the left path field focused", lambda: any("focused" in states(c) for c in walk(left_path())))
        run("xdotool", "key", "ctrl+a")
        run("xdotool", "type", "--delay", "80", typed)
        poll(f"{typed!r} alone in the field", lambda: name(left_path()) == typed)
        run("xdotool", "key", "Return")

    def refused(message):
        """The error dialog's texts once it shows the message; closed with OK."""
        orvid.window("^Error$")
        dialog = poll("the error dialog", lambda: next((w for w in children(app) if name(w) == "Error"), None))
        said = poll(f"the message {message!r}", lambda: message in texts(dialog) and texts(dialog))
        orvid.grab("explorer-path-refused", orvid.window("^Error$"))
        act(find(dialog, name="OK", role="push button"), "press")
        poll("the error dialog closed", lambda: not orvid.windows("^Error$"))
        return said

    type_path("M:\\Films\\Film ")
    said = refused("Folder Name cannot be addressed as it stands.")
    assert any('"Film " ends in a blank' in t for t in said), said
    poll("the field back on M:\\Start\\", lambda: name(left_path()) == "M:\\Start\\")
    assert cell_shown(app, "start") and not cell_shown(app, "in-film") and not cell_shown(app, "in-blank")

    type_path("M:\\Films\\Nowhere")
    refused("Folder not found.")
    poll("the field back on M:\\Start\\", lambda: name(left_path()) == "M:\\Start\\")
    assert cell_shown(app, "start")

    type_path("M:\\Films\\Film")
    poll("the left panel in M:\\Films\\Film\\", lambda: cell_shown(app, "in-film"))
    assert name(left_path()) == "M:\\Films\\Film\\", name(left_path())
    assert not cell_shown(app, "in-blank")
