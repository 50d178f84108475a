#!/usr/bin/env python3
"""Drives the real program with the real screen reader, Orca, from the keyboard
alone and checks what Orca says at each step, from the SPEECH OUTPUT lines of
its debug file.

Usage: orca_speech.py PROGRAM [DEBUG_FILE]

Everything runs on servers of its own: an Xvfb display, one D-Bus session
(the script restarts itself inside dbus-run-session), the accessibility bus,
openbox (so focus comes back when the dialog closes) and speech-dispatcher on
a silent sound device. Orca refuses to start while another Orca of the same
user runs anywhere on the machine, so tests using it must not run in
parallel: CTest runs this one alone, and a run of this script waits for any
other run on the machine to end, in another build or Debian root included.
"""

import errno
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

TIMEOUT = 15  # seconds to wait for one piece of speech
# How long a run waits for another run of this script to end; one run takes
# about a minute.
OTHER_RUN_TIMEOUT = 180
# Orca and pyatspi are modules of the system's Python.
SYSTEM_PYTHON = "/usr/bin/python3"
CARD = r"(Kreuz|Karo|Herz|Pik) (As|[2-9]|10|Bube|Dame|König)"
# When the focused object's name changes, Orca 43 says the new name alone;
# Orca 48 says the object again, the card with its role, the upper field
# with its description.
NEW_CARD = r"^%s(?: image)?$" % CARD
IMAGE_HINT = r"(?: Bild der Karte; .*)?$"
# Newer AT-SPI calls a push button a button.
BUTTON = r"(?:push )?button"


# A number field read with the value: alone, or before the role (Orca 43) or
# after it (Orca 48).
def number_field(value):
    return r"^{0}$|\b{0} spin button|\bspin button {0}\b".format(value)


# Runs Orca with its debug file line-buffered, so each line can be read as
# soon as it is said.
ORCA_WRAPPER = r"""
import builtins, runpy, sys
debug_file = sys.argv[1]
plain_open = builtins.open
def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        return plain_open(file, mode, 1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv = ["orca", "--debug-file", debug_file]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""

# Asks the focused object of the program, over AT-SPI and with short
# timeouts, for its text at every offset and every boundary, the end
# included; prints the whole text.
TEXT_QUERY = r"""
import sys, pyatspi
from gi.repository import Atspi
Atspi.set_timeout(3000, 3000)
desktop = pyatspi.Registry.getDesktop(0)
app = next(a for a in desktop if a is not None and a.name == sys.argv[1])
def focused(obj):
    if obj.getState().contains(pyatspi.STATE_FOCUSED):
        return obj
    for child in obj:
        if child is not None:
            found = focused(child)
            if found is not None:
                return found
    return None
obj = None
for window in app:
    if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
        obj = focused(window)
text = obj.queryText()
count = text.characterCount
for offset in range(count + 1):
    for boundary in (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                     pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_LINE_START):
        text.getTextAtOffset(offset, boundary)
        text.getTextBeforeOffset(offset, boundary)
        text.getTextAfterOffset(offset, boundary)
    text.getAttributeRun(offset, False)
print(text.getText(0, -1))
"""


class Failure(Exception):
    pass


class Session:
    def __init__(self, program, debug_file):
        self.program = program
        self.debug_file = debug_file
        self.processes = []
        self.app = None
        self.said = ""
        self.keep_going = os.environ.get("TESSARO_ORCA_KEEP_GOING") == "1"
        self.failures = []
        self.seen = 0  # speech lines already matched or passed over
        self.tmp = tempfile.mkdtemp(prefix="tessaro-orca-")
        home = os.path.join(self.tmp, "home")
        runtime = os.path.join(self.tmp, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        # Without a sound device speech-dispatcher hangs and Orca gives up.
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\n")
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local/share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        LANG="C.UTF-8", LC_ALL="C.UTF-8", NO_AT_BRIDGE="0",
                        GTK_MODULES="", QT_QPA_PLATFORM="xcb")
        for name in ("QT_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "WAYLAND_DISPLAY",
                     "SESSION_MANAGER"):
            self.env.pop(name, None)

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def wait_for(self, what, check, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if check():
                return
            time.sleep(0.05)
        raise Failure("timed out waiting for " + what)

    def succeeds(self, args):
        return subprocess.run(args, env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def start_servers(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            display = f.readline().strip()
        if not display:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.wait_for("the accessibility bus", lambda: self.succeeds(
            ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
             "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"]))
        for schema, key in (("org.gnome.desktop.interface", "toolkit-accessibility"),
                            ("org.gnome.desktop.a11y.applications", "screen-reader-enabled")):
            subprocess.run(["gsettings", "set", schema, key, "true"], env=self.env, check=True)
        openbox_log_path = os.path.join(self.tmp, "openbox.log")
        with open(openbox_log_path, "w") as openbox_log:
            openbox = self.start(["openbox", "--sm-disable"], stdout=openbox_log,
                                 stderr=subprocess.STDOUT)
        # A loaded machine can take a while to start it.
        try:
            self.wait_for("the window manager", lambda: "window id" in subprocess.run(
                ["xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                capture_output=True, text=True).stdout, timeout=60)
        except Failure as failure:
            state = ("still running" if openbox.poll() is None
                     else f"ended with {openbox.returncode}")
            with open(openbox_log_path, errors="replace") as f:
                said = f.read()[-2000:]
            raise Failure(f"{failure} (openbox {state}; it said: {said!r})") from None
        # speech-dispatcher started here, so that it ends with the test: on
        # the silent device through ALSA, its sound server being absent.
        config = os.path.join(self.tmp, "speechd")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a") as f:
            f.write('\nAudioOutputMethod "alsa"\n')
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        os.makedirs(os.path.dirname(socket))
        self.start(["speech-dispatcher", "--run-single", "--communication-method", "unix_socket",
                    "--socket-path", socket, "--timeout", "0", "--config-dir", config,
                    "--log-dir", self.tmp], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for("speech-dispatcher", lambda: os.path.exists(socket))
        # A debug file kept from an earlier run would be read as this Orca's
        # speech until Orca starts and empties it.
        try:
            os.remove(self.debug_file)
        except FileNotFoundError:
            pass
        self.orca_log = open(os.path.join(self.tmp, "orca.log"), "w")
        self.start([SYSTEM_PYTHON, "-c", ORCA_WRAPPER, self.debug_file],
                   stdout=self.orca_log, stderr=subprocess.STDOUT)
        self.expect("Orca to start", r"Screen reader on", timeout=60)

    def start_program(self):
        program_env = dict(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.env.update(program_env)
        self.app = self.start([self.program])

    # The SPEECH OUTPUT lines of Orca's debug file, in order.
    def speech(self):
        try:
            with open(self.debug_file, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        said = []
        for line in lines:
            # After the quoted text comes the voice: from Orca 43 a flat dict
            # or None, maybe after a voice's name; from Orca 48 a dict that
            # holds another, the voice family.
            m = re.search(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:None|\{.*\})?\s*$", line)
            if m:
                said.append(m.group(1))
        return said

    def expect(self, what, pattern, timeout=TIMEOUT, reject=None):
        """Waits until Orca says something matching pattern (a search, not
        a full match) after what was matched before; returns it. With reject,
        fails if an utterance on the way matches that pattern."""
        deadline = time.monotonic() + timeout
        while True:
            said = self.speech()
            for i in range(self.seen, len(said)):
                if reject and re.search(reject, said[i]):
                    raise Failure("%s: Orca said %r; said since the last step: %r"
                                  % (what, said[i], said[self.seen:i + 1]))
                if re.search(pattern, said[i]):
                    self.seen = i + 1
                    return said[i]
            if self.app is not None and self.app.poll() is not None:
                raise Failure("%s: the program ended" % what)
            if time.monotonic() > deadline:
                raise Failure("%s: Orca did not say /%s/; it said since the last step: %r"
                              % (what, pattern, said[self.seen:]))
            time.sleep(0.05)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "80"] + list(keys), env=self.env, check=True)

    def step(self, what, keys, pattern, reject=None):
        if keys:
            self.key(*keys)
        try:
            said = self.expect(what, pattern, reject=reject)
        except Failure as failure:
            # With TESSARO_ORCA_KEEP_GOING set every check is run and reported.
            if not self.keep_going:
                raise
            self.failures.append(what)
            print("not ok - %s" % failure, flush=True)
            self.seen = len(self.speech())
            self.said = ""
            return ""
        self.said = said
        print("ok - %s: %r" % (what, said), flush=True)
        return said

    def tab_to(self, what, pattern, limit=20):
        for _ in range(limit):
            self.key("Tab")
            try:
                return self.expect(what, pattern, timeout=3)
            except Failure:
                continue
        raise Failure("Tab never reached " + what)

    def fail(self, message):
        if not self.keep_going:
            raise Failure(message)
        self.failures.append(message)
        print("not ok - " + message, flush=True)

    def text_query(self):
        """The focused object's text, asked for at every offset; fails when
        the program does not answer within the timeout."""
        try:
            result = subprocess.run([SYSTEM_PYTHON, "-c", TEXT_QUERY,
                                     os.path.basename(self.program)], env=self.env,
                                    capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not answer the text queries within 30 s")
        if result.returncode != 0:
            raise Failure("text queries failed: " + result.stderr.strip()[-600:])
        return result.stdout.strip()

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


def drill(s):
    s.start_servers()
    s.start_program()
    s.step("the window opens", [], r"Gedächtnistraining - Tessaro")
    s.step("the card is read", [], r"^%s\b" % CARD)
    # Orca listens to keys only some time after it first speaks: a key it
    # echoes shows that it does.
    for attempt in range(20):
        s.key("shift")
        try:
            s.expect("Orca to echo a key", r"shift", timeout=1)
            break
        except Failure:
            if attempt == 19:
                raise

    s.step("Space on the card draws the next card and says its name", ["space"], NEW_CARD)
    s.step("Return on the card too", ["Return"], NEW_CARD)

    s.step("the upper field is read by its name", ["Tab"], r"^Bild\b")
    # One image, " Pistole", begins with a space of its own.
    s.step("Space reveals the image", ["space"], r"^Bild: (?!%s%s) ?\S" % (CARD, IMAGE_HINT))
    s.step("Space again says the card's name", ["space"], r"^Bild: %s%s" % (CARD, IMAGE_HINT))
    s.step("the lower field is read by its name", ["Tab"], r"^Grund\b")
    s.step("Space reveals the reason", ["space"], r"^Grund: \S")

    s.step("back on the card", ["shift+Tab", "shift+Tab"], r"^%s\b" % CARD)
    # The field shows the name now: one toggle shows the image, two the name.
    s.step("the menu key toggles the image once", ["Menu"],
           r"^Bild: (?!%s%s) ?\S" % (CARD, IMAGE_HINT), reject=r"^Bild: %s%s" % (CARD, IMAGE_HINT))
    s.step("and no more than once", ["shift+F10"], r"^F10\b", reject=r"^Bild:")
    s.step("Shift+F10 toggles it back to the name", [], r"^Bild: ", reject=r"^F10\b")
    if not re.match(r"^Bild: %s%s" % (CARD, IMAGE_HINT), s.said):
        s.fail("Shift+F10 after the menu key showed %r, not the name" % s.said)
    s.step("the next card is read", ["space"], NEW_CARD)

    s.tab_to("the order radio buttons", r"^(Zufall|Sortiert)\b")
    s.step("Down moves to the other radio button", ["Down"], r"^Sortiert\b")
    s.step("Up moves back", ["Up"], r"^Zufall\b")

    s.tab_to("the first suit box", r"^Herz check box")
    s.step("Space unticks Herz", ["space"], r"not checked")
    s.step("Tab to Karo", ["Tab"], r"^Karo check box")
    s.step("Space unticks Karo", ["space"], r"not checked")
    s.step("Tab to Pik", ["Tab"], r"^Pik check box")
    s.step("Space unticks Pik", ["space"], r"not checked")
    s.step("Tab to Kreuz", ["Tab"], r"^Kreuz check box")
    s.step("the refused untick of the last suit is said", ["space"],
           r"Eine Farbe bleibt immer angekreuzt")
    s.step("Shift+Tab back to Pik", ["shift+Tab"], r"^Pik check box")
    s.step("Space ticks Pik again", ["space"], r"^checked|\bchecked$")

    s.tab_to("the settings button", r"^Einstellungen " + BUTTON)
    s.step("Return opens the dialog", ["Return"], r"Einstellungen Meisterschaft")
    # Orca 48 may hear the Return only once the dialog has the focus, and then
    # moves to the field without a word; so the field is left and come back
    # to, a step each, lest Orca drop the short visit as outdated.
    s.step("Shift+Tab leaves the card count", ["shift+Tab"], "^Abbrechen " + BUTTON)
    s.step("Tab reads the card count whole", ["Tab"], r"^52$|\b52\b", reject=number_field("5"))
    s.step("Up steps it, and the step is said", ["Up"], r"^54$")
    s.step("Down steps it back", ["Down"], r"^52$")
    # At the end of the text Orca asks for the word there, where Qt's own
    # line edit (6.4 and 6.8 alike) loops; the number fields answer it themselves.
    s.key("End", "ctrl+Right")
    try:
        text = s.text_query()
        if text != "52":
            raise Failure("the text queries read %r, not '52'" % text)
        print("ok - the number field answers text queries at every offset, the end included",
              flush=True)
    except Failure as failure:
        s.fail(str(failure))
    s.step("Tab to the memorising time, read whole", ["Tab"], number_field("5"))
    s.step("Tab to the recall time, read whole", ["Tab"], number_field("10"),
           reject=number_field("1"))
    s.step("Tab to OK", ["Tab"], "OK " + BUTTON)
    s.step("Tab to Abbrechen", ["Tab"], "Abbrechen " + BUTTON)
    s.step("Space closes the dialog; focus returns to the button", ["space"],
           r"^Einstellungen " + BUTTON)


# A name in the abstract socket namespace, held while Orca runs: it is one
# for the whole machine, chroots included, where a lock file would be one for
# a file system, and it goes with the process that holds it, however that
# ends. None when another run kept it for OTHER_RUN_TIMEOUT seconds.
def hold_orca_turn():
    turn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    deadline = time.monotonic() + OTHER_RUN_TIMEOUT
    while True:
        try:
            turn.bind("\0tessaro-orca-speech-%d" % os.getuid())
            return turn
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                raise
            if time.monotonic() > deadline:
                turn.close()
                return None
        time.sleep(1)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if os.environ.get("TESSARO_ORCA_SESSION") != "1":
        # Everything shares one session bus.
        os.environ["TESSARO_ORCA_SESSION"] = "1"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)
    turn = hold_orca_turn()
    if turn is None:
        print("FAIL - another run of this test kept Orca for %d s" % OTHER_RUN_TIMEOUT,
              flush=True)
        return 1
    program = os.path.abspath(sys.argv[1])
    keep = len(sys.argv) > 2
    debug_file = os.path.abspath(sys.argv[2]) if keep else None
    session = Session(program, debug_file or "")
    if not keep:
        session.debug_file = os.path.join(session.tmp, "orca-debug.out")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        drill(session)
    except Failure as failure:
        print("FAIL - %s" % failure, flush=True)
        try:
            with open(os.path.join(session.tmp, "orca.log"), errors="replace") as f:
                print("Orca's own output ends:\n" + "".join(f.readlines()[-15:]))
        except OSError:
            pass
        return 1
    finally:
        session.stop()
    if session.failures:
        print("FAIL - %d checks failed" % len(session.failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
