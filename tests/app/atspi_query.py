#!/usr/bin/python3
# Reads a running program's accessibility tree from outside, as a screen
# reader does, through AT-SPI on the session bus the environment names.
#
#   atspi_query.py tree APP            every object: one JSON object a line,
#                                       with its place on the screen, its
#                                       actions' keys and its text
#   atspi_query.py act APP NAME ACTION  does the action of the first object
#                                       called NAME; prints {"returned": true}
#   atspi_query.py settext APP NAME TEXT  replaces the text of the first
#                                       editable object called NAME, as a
#                                       screen reader's user edits it
#
# APP is the program's application name. Both wait, within a bound, for the
# program to appear on the bus; the exit code is 2 when it never does and 1
# when the object or action is missing or the call fails.
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WAIT_SECONDS = 20
# A call into the program that takes longer than this has hung.
CALL_MILLISECONDS = 5000


def find_application(name):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and app.get_child_count() > 0:
                return app
        time.sleep(0.1)
    return None


def walk(node, path=(), depth=0):
    yield node, path
    if depth > 40:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, path + (i,), depth + 1)


def describe(node, path):
    entry = {
        "path": "/".join(str(i) for i in path),
        "role": node.get_role_name(),
        "name": node.get_name() or "",
        "description": node.get_description() or "",
    }
    value = node.get_value_iface()
    if value is not None:
        entry["value"] = value.get_current_value()
        entry["minimum"] = value.get_minimum_value()
        entry["maximum"] = value.get_maximum_value()
    component = node.get_component_iface()
    if component is not None:
        box = component.get_extents(Atspi.CoordType.SCREEN)
        entry["extents"] = [box.x, box.y, box.width, box.height]
    action = node.get_action_iface()
    if action is not None:
        entry["actions"] = [action.get_action_name(i) for i in range(action.get_n_actions())]
        # The keys of each action, as "<mnemonic>;<sequence>;<shortcut>".
        entry["keys"] = [action.get_key_binding(i) or "" for i in range(action.get_n_actions())]
    text = node.get_text_iface()
    if text is not None:
        entry["text"] = text.get_text(0, text.get_character_count())
    return entry


def tree(app):
    for node, path in walk(app):
        print(json.dumps(describe(node, path), ensure_ascii=False))
    return 0


def act(app, name, action_name):
    for node, _ in walk(app):
        if node.get_name() != name:
            continue
        action = node.get_action_iface()
        if action is None:
            continue
        for i in range(action.get_n_actions()):
            if action.get_action_name(i) == action_name:
                action.do_action(i)
                print(json.dumps({"returned": True}))
                return 0
    print(json.dumps({"error": "no object %r with action %r" % (name, action_name)}))
    return 1


def set_text(app, name, text):
    for node, _ in walk(app):
        if node.get_name() != name:
            continue
        editable = node.get_editable_text_iface()
        if editable is None:
            continue
        done = editable.set_text_contents(text)
        print(json.dumps({"returned": bool(done)}))
        return 0 if done else 1
    print(json.dumps({"error": "no editable object %r" % name}))
    return 1


def main(argv):
    verbs = {"tree": 3, "act": 5, "settext": 5}
    if len(argv) < 3 or argv[1] not in verbs or len(argv) < verbs[argv[1]]:
        print(__doc__, file=sys.stderr)
        return 64
    Atspi.set_timeout(CALL_MILLISECONDS, WAIT_SECONDS * 1000)
    app = find_application(argv[2])
    if app is None:
        print(json.dumps({"error": "application %r not on the bus" % argv[2]}))
        return 2
    try:
        if argv[1] == "tree":
            return tree(app)
        if argv[1] == "settext":
            return set_text(app, argv[3], argv[4])
        return act(app, argv[3], argv[4])
    except gi.repository.GLib.Error as error:
        print(json.dumps({"error": error.message}))
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
