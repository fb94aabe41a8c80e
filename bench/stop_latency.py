#!/usr/bin/env python3
"""How soon a stop ends the run while a growth's steps are saved, all as it
starts: ostov in a pseudo-terminal, the complete graph on 60 vertices with
--steps --weights --save-pictures, each stop (a signal, or Ctrl+C typed) sent
once the first step's file is there, and the time until the process has
exited, with its exit code and the steps saved by then.

Usage: bench/stop_latency.py [RUNS] [OPTION...]   (OSTOV=path/to/ostov to pick
the binary; the options are added to its command line, e.g. --overlay --explain)
"""
import fcntl
import os
import select
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
OSTOV = os.environ.get("OSTOV", os.path.join(HERE, "..", "build", "ostov"))
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 5
EXTRA = sys.argv[2:]
VERTICES = 60
STOPS = {
    "SIGTERM": signal.SIGTERM,
    "SIGHUP": signal.SIGHUP,
    "SIGQUIT": signal.SIGQUIT,
    "SIGINT": signal.SIGINT,
    "Ctrl+C typed": None,
}
DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
DEVICE_ATTRIBUTES = b"\x1b[?62;4c"  # as a VT220 answers, so that the way out waits for no answer


def graph_file(directory):
    path = os.path.join(directory, "complete.txt")
    with open(path, "w") as graph:
        graph.write(f"{VERTICES}\n")
        for j in range(1, VERTICES):
            for k in range(j + 1, VERTICES + 1):
                graph.write(f"{j} {k} {(j * 7 + k * 13) % 50 + 1}\n")
    return path


def one_run(graph, stop, delay):
    """The milliseconds from the stop to the exit, the exit code and the steps saved."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
    pictures = tempfile.mkdtemp(prefix="ostov-stop-")
    process = subprocess.Popen(
        [OSTOV, "--graphics", "symbols", "--graph", graph, "--save-pictures", pictures, "--steps", "--weights",
         *EXTRA],
        stdin=slave, stdout=slave, stderr=subprocess.DEVNULL, start_new_session=True,
        env=dict(os.environ, TERM="xterm-256color"))
    os.close(slave)
    running = True

    def read_screen():
        while running:
            ready, _, _ = select.select([master], [], [], 0.05)
            if not ready:
                continue
            try:
                data = os.read(master, 65536)
            except OSError:
                return
            if DEVICE_ATTRIBUTES_QUERY in data:
                os.write(master, DEVICE_ATTRIBUTES)

    reader = threading.Thread(target=read_screen, daemon=True)
    reader.start()
    # The start menu, the graph's picture and a key that closes it, Esc for the
    # rest of the report, Enter for the tree's picture: its steps are saved.
    for key in (b"\r", b"\r", b" ", b"\x1b", b"\r"):
        time.sleep(0.3)
        os.write(master, key)
    steps = lambda: sum(1 for name in os.listdir(pictures) if "-step-" in name and name.endswith(".png"))
    while steps() == 0:
        if process.poll() is not None:
            sys.exit(f"ostov ended with {process.returncode} before the steps")
        time.sleep(0.001)
    time.sleep(delay)
    sent = time.monotonic()
    if stop is None:
        os.write(master, b"\x03")
    else:
        process.send_signal(stop)
    process.wait()
    took = (time.monotonic() - sent) * 1000
    running = False
    reader.join()
    os.close(master)
    saved = steps()
    subprocess.run(["rm", "-rf", pictures], check=True)
    return took, process.returncode, saved


def main():
    with tempfile.TemporaryDirectory(prefix="ostov-stop-") as directory:
        graph = graph_file(directory)
        print(f"{'stop':14} {'exit':>5} {'median ms':>10} {'max ms':>7} {'steps saved':>12}")
        for name, stop in STOPS.items():
            runs = [one_run(graph, stop, 0.02 * run) for run in range(RUNS)]
            codes = sorted({code for _, code, _ in runs})
            times = [took for took, _, _ in runs]
            saved = [steps for _, _, steps in runs]
            print(f"{name:14} {','.join(map(str, codes)):>5} {statistics.median(times):>10.0f} {max(times):>7.0f}"
                  f" {min(saved):>5}..{max(saved)}")


if __name__ == "__main__":
    main()
