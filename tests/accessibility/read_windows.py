#!/usr/bin/python3
"""Starts the program named on the command line and reads it through the accessibility bus (AT-SPI) as a
screen reader does: the tree of every window, then one calculation driven by accessible actions, values and
tables alone, the error message box, and the end of the program through its exit button. Writes what it read
as JSON to the report file and judges nothing: the test that runs it compares.

Usage: read_windows.py PROGRAM REPORT. Runs on a session bus of its own (dbus-run-session) with Debian's pyatspi;
the bus's services write to standard output, which is why the report has a file of its own."""
import json
import subprocess
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

WAIT_SECONDS = 30


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    """The condition's first true value, polled while the bus delivers its events."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        pump()
        try:
            value = condition()
        except GLib.Error:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("waited in vain for " + what)
        time.sleep(0.05)


def role_of(node):
    return Atspi.role_get_name(node.getRole())


def is_showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def nodes(node):
    """The node and everything below it, but a table's cells, which its table interface reads."""
    yield node
    if node.getRole() == pyatspi.ROLE_TABLE:
        return
    for child in children(node):
        if child is not None:
            yield from nodes(child)


def find(root, role, name):
    for node in nodes(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def tree(root):
    return [[role_of(node), node.name] for node in nodes(root)]


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise LookupError("%s %r offers %s, not %s" % (role_of(node), node.name, names, action))
    actions.doAction(names.index(action))


class Program:
    def __init__(self, program_file):
        self.process = subprocess.Popen([program_file])
        self.app = None

    def connect(self):
        desktop = pyatspi.Registry.getDesktop(0)
        self.app = wait_for("the program on the bus", lambda: self.find_app(desktop))
        # Every read goes to the program itself: what the windows show changes as they are driven.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def find_app(self, desktop):
        for app in children(desktop):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, title):
        """The program's window of that title once it is on the screen."""

        def shown():
            for node in children(self.app):
                if node is not None and node.getRole() == pyatspi.ROLE_FRAME and node.name == title:
                    return node if is_showing(node) else None
            return None

        return wait_for("window " + title, shown)

    def control(self, window, role, name):
        return wait_for("%s %r in %s" % (Atspi.role_get_name(role), name, window.name),
                        lambda: find(window, role, name))


def read_table(table):
    grid = table.queryTable()
    rows, columns = grid.nRows, grid.nColumns
    return {
        "rows": rows,
        "columns": columns,
        "cells": [[grid.getAccessibleAt(r, c).name for c in range(columns)] for r in range(rows)],
        "selected": [[grid.isSelected(r, c) for c in range(columns)] for r in range(rows)],
        "columnHeaders": [grid.getColumnHeader(c).name for c in range(columns)],
        "rowHeaders": [grid.getRowHeader(r).name for r in range(rows)],
    }


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


class FocusWatch:
    """The cells that take the focus, as the bus announces them."""

    def __init__(self):
        self.cells = []
        pyatspi.Registry.registerEventListener(self.focused, "object:state-changed:focused")

    def focused(self, event):
        if event.detail1 != 1 or event.source.getRole() != pyatspi.ROLE_TABLE_CELL:
            return
        cell = event.source
        table = cell.parent.queryTable()
        index = cell.getIndexInParent()
        self.cells.append({"table": cell.parent.name, "row": table.getRowAtIndex(index),
                           "column": table.getColumnAtIndex(index), "name": cell.name})


def calculate(program, form5):
    """One calculation on the classical workspace, through the accessibility bus alone."""
    size = program.control(form5, pyatspi.ROLE_SPIN_BUTTON, "Число кандидатов/рабочих мест:")
    costs = program.control(form5, pyatspi.ROLE_TABLE, "Матрица затрат:")
    assignment = program.control(form5, pyatspi.ROLE_TABLE, "Оптимальное назначение")
    objective = program.control(form5, pyatspi.ROLE_TEXT, "Значение целевой функции")
    value = size.queryValue()
    read = {"sizeValue": value.currentValue, "sizeMinimum": value.minimumValue, "sizeMaximum": value.maximumValue}

    value.currentValue = 3
    wait_for("three rows of costs", lambda: costs.queryTable().nRows == 3)
    read["sizeValueSet"] = value.currentValue
    read["sizeText"] = text_of(size)

    act(program.control(form5, pyatspi.ROLE_PUSH_BUTTON, "Заполнить"), "Press")
    wait_for("filled costs", lambda: all(c for row in read_table(costs)["cells"] for c in row))
    act(program.control(form5, pyatspi.ROLE_PUSH_BUTTON, "Рассчитать"), "Press")
    read["objective"] = wait_for("the objective value", lambda: text_of(objective))
    read["costs"] = read_table(costs)
    read["assignment"] = read_table(assignment)
    return read


def move_focus(program, form5, focus):
    """A screen reader moves to a cell of the assignment: the bus is to announce that cell as the focus."""
    assignment = program.control(form5, pyatspi.ROLE_TABLE, "Оптимальное назначение")
    cell = assignment.queryTable().getAccessibleAt(1, 2)
    cell.queryComponent().grabFocus()
    return wait_for("the focus on a cell", lambda: focus.cells[-1] if focus.cells else None)


STEPS_TITLE = "Решение венгерским методом — классическая задача"
KEY_F7 = 0xFFC4


def steps(program, form5):
    """The steps of the calculation's optimum, opened by their key as a screen reader's user presses it."""
    program.control(form5, pyatspi.ROLE_TABLE, "Матрица затрат:").queryComponent().grabFocus()
    Atspi.generate_keyboard_event(KEY_F7, None, Atspi.KeySynthType.SYM)
    view = program.window(STEPS_TITLE)
    tables = [node for node in nodes(view) if node.getRole() == pyatspi.ROLE_TABLE]
    read = {"tree": tree(view), "first": read_table(tables[0]), "last": read_table(tables[-1]),
            "firstShowing": is_showing(tables[0]), "lastShowing": is_showing(tables[-1])}
    act(program.control(view, pyatspi.ROLE_PUSH_BUTTON, "Закрыть"), "Press")
    wait_for("the steps to close", lambda: not is_showing(view))
    read["closed"] = True
    return read


def error_box(program, form5):
    """The message box of a calculation on empty cells, read and answered through the bus."""
    act(program.control(form5, pyatspi.ROLE_PUSH_BUTTON, "Очистить"), "Press")
    costs = program.control(form5, pyatspi.ROLE_TABLE, "Матрица затрат:")
    wait_for("cleared costs", lambda: not any(c for row in read_table(costs)["cells"] for c in row))
    act(program.control(form5, pyatspi.ROLE_PUSH_BUTTON, "Рассчитать"), "Press")

    def alert():
        for node in children(program.app):
            if node is not None and node.getRole() == pyatspi.ROLE_ALERT and is_showing(node):
                return node
        return None

    box = wait_for("the error message box", alert)
    read = {"tree": tree(box)}
    act(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    wait_for("the box to close", lambda: not alert())
    read["closed"] = True
    return read


def stage(read, name, run):
    """What a stage of the drive read, or why it could not read it; the drive goes on either way."""
    try:
        read[name] = run()
    except Exception as error:
        read[name] = {"error": "".join(traceback.format_exception(type(error), error, error.__traceback__))}


def main():
    focus = FocusWatch()
    program = Program(sys.argv[1])
    read = {"windows": {}, "checked": []}
    try:
        program.connect()
        read["windows"]["Form8"] = tree(program.window("Form8"))
        form1 = program.window("Form1")
        read["windows"]["Form1"] = tree(form1)
        items = ["Классическая задача о назначениях", "Открытая задача о назначениях",
                 "Открытая задача о назначениях с запретами"]
        # Each task's page, and from its Next the workspace.
        for item, page, workspace in zip(items, ["Form2", "Form3", "Form4"], ["Form5", "Form6", "Form7"]):
            act(program.control(form1, pyatspi.ROLE_RADIO_BUTTON, item), "Toggle")
            shown = program.window(page)
            read["checked"].append([node.name for node in nodes(form1)
                                    if node.getRole() == pyatspi.ROLE_RADIO_BUTTON
                                    and node.getState().contains(pyatspi.STATE_CHECKED)])
            read["windows"][page] = tree(shown)
            act(program.control(shown, pyatspi.ROLE_PUSH_BUTTON, "Далее"), "Press")
            shown = program.window(workspace)
            read["windows"][workspace] = tree(shown)
            if workspace == "Form5":
                stage(read, "calculation", lambda: calculate(program, shown))
                stage(read, "steps", lambda: steps(program, shown))
                stage(read, "focus", lambda: move_focus(program, shown, focus))
                stage(read, "errorBox", lambda: error_box(program, shown))
            act(program.control(shown, pyatspi.ROLE_PUSH_BUTTON, "Вернуться к выбору типа задачи"), "Press")
            program.window("Form1")
        act(program.control(form1, pyatspi.ROLE_PUSH_BUTTON, "Выход"), "Press")
        read["exitCode"] = program.process.wait(WAIT_SECONDS)
    finally:
        if program.process.poll() is None:
            program.process.kill()
            program.process.wait()
    with open(sys.argv[2], "w", encoding="utf-8") as report:
        json.dump(read, report, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
