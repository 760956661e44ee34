# -*- coding: utf-8 -*-
"""How a run of the catalogue tool is stopped.

Ctrl-C, SIGTERM and SIGHUP (and Ctrl-Break on Windows) all stop a run as Ctrl-C does: they raise
KeyboardInterrupt (`Stopped` for all but Ctrl-C), so that the file being imported is rolled back
and an -o file is left as it was. None of them cuts a commit short: inside `held()` a stop is only
noted, and it takes effect when the block has ended, once what the block did is known.
"""
import signal

# The signals that stop a run, where the system has them.
NAMES = ('SIGINT', 'SIGTERM', 'SIGHUP', 'SIGBREAK')


class Stopped(KeyboardInterrupt):
    """A stop by a signal other than Ctrl-C; `number` is the signal."""

    def __init__(self, number):
        KeyboardInterrupt.__init__(self, number)
        self.number = number


def stop_for(number):
    return KeyboardInterrupt() if number == signal.SIGINT else Stopped(number)


def exit_status(stop):
    """The status of a run ended by `stop`: 128 and the signal's number, as the shells report a
    command that a signal ended (130 for Ctrl-C)."""
    return 128 + getattr(stop, 'number', signal.SIGINT)


def signal_name(stop):
    number = getattr(stop, 'number', signal.SIGINT)
    for name in NAMES:
        if getattr(signal, name, None) == number:
            return name
    return 'signal %d' % number


class Stops(object):
    """While a `with Stops():` block runs, the stop signals raise KeyboardInterrupt or Stopped;
    before and after it, the handlers are the ones it found."""

    def __init__(self):
        self.holding = 0
        self.pending = None
        self.saved = []

    def __enter__(self):
        for name in NAMES:
            number = getattr(signal, name, None)
            # An ignored signal stays ignored (nohup, a job started in the background).
            if number is None or signal.getsignal(number) == signal.SIG_IGN:
                continue
            try:
                self.saved.append((number, signal.signal(number, self.handle)))
            except (ValueError, RuntimeError, EnvironmentError):
                pass                # not the main thread, or a signal this system will not give
        return self

    def __exit__(self, kind, value, trace):
        for number, handler in reversed(self.saved):
            signal.signal(number, signal.SIG_DFL if handler is None else handler)
        self.saved = []
        return False

    def handle(self, number, frame):
        if self.holding:
            self.pending = self.pending or number
            return
        raise stop_for(number)

    def held(self):
        """`with stops.held() as hold:` a stop that arrives in the block waits for its end; then
        `hold.pending` is that stop (an exception to raise), else None."""
        return _Hold(self)


class _Hold(object):
    def __init__(self, stops):
        self.stops = stops
        self.active = False
        self.pending = None

    def __enter__(self):
        self.stops.holding += 1     # first: from here on a stop cannot raise
        self.active = True
        return self

    def __exit__(self, kind, value, trace):
        if self.active:
            self.active = False
            stops = self.stops
            stops.holding -= 1
            if not stops.holding and stops.pending is not None:
                self.pending, stops.pending = stop_for(stops.pending), None
        return False


# The stops of this process: main() installs its handlers for the run; the steps that must not be
# cut short hold them.
STOPS = Stops()
