#!/usr/bin/env python3
"""Loads the real server over the loopback and measures how it keeps up, then stops it.

    scripts/net_load.py chat [--talkers 24] [--seconds 180]
    scripts/net_load.py connect [--loopers 24] [--seconds 60]
    scripts/net_load.py burst [--clients 2000]

chat: that many players each send a different 230-character line on the chat channel every
pulse and read all they get; two more players, who only listen, say a line each second. It
prints the slowest time for a listener's own line to come back, the same for the talkers' own
chat lines, and who was closed.

connect: that many clients connect and hang up at once, over and over, while a newcomer
connects every half second; it prints the newcomers' times to the greeting.

burst: that many clients connect at the same moment and stay; a newcomer connects right after
them. It prints the newcomer's time to the greeting and the time until all had theirs.

Each run starts build/release/verdane (or --server) on a copy of data/ in a temporary folder,
on --port (default 4220) on 127.0.0.1, and shuts it down at the end."""
import argparse, os, random, selectors, shutil, signal, socket, string, subprocess, sys, tempfile
import threading, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PULSE = 0.25
LINE = 230
CREATION = [  # what to send, and what the answer holds
    (None, b'known?'), ('{name}', b'Did I get that right'), ('y', b'password'), ('sesame1', b'retype'),
    ('sesame1', b'What sex'), ('m', b'continue'), ('', b'Select a class'), ('war', b'Are you sure'),
    ('y', b'continue'), ('', b'Select a race'), ('human', b'Are you sure'), ('y', b'happy with these stats'),
    ('y', b'\n\r'), ('', b'Welcome to'), (None, b'tnl> ')]


def player_name(n):
    letters = ''
    while True:
        letters = string.ascii_lowercase[n % 26] + letters
        n //= 26
        if n == 0:
            break
    return 'Zorb' + letters.rjust(3, 'a')


class Server:
    def __init__(self, path, port):
        self.folder = tempfile.mkdtemp(prefix='verdane-load-')
        shutil.copytree(os.path.join(ROOT, 'data'), os.path.join(self.folder, 'var'))
        self.log_path = os.path.join(self.folder, 'server.log')
        self.log = open(self.log_path, 'wb')
        self.process = subprocess.Popen([path, str(port)], cwd=os.path.join(self.folder, 'var'),
                                        stdout=self.log, stderr=self.log)
        end = time.time() + 60
        while b'standby on port' not in self.text():
            if time.time() > end or self.process.poll() is not None:
                self.stop()
                sys.exit('the server did not start:\n' + self.text().decode('latin-1')[-2000:])
            time.sleep(0.1)

    def text(self):
        with open(self.log_path, 'rb') as log:
            return log.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class Conn:
    """One client on a non-blocking socket: what it received, and lines it could not send yet."""

    def __init__(self, port, name=''):
        self.name = name
        self.sock = socket.create_connection(('127.0.0.1', port), timeout=30)
        self.sock.setblocking(False)
        self.seen = b''
        self.outgoing = b''
        self.closed = False
        self.step = 0

    def send(self, line):
        self.outgoing += line.encode() + b'\r\n'
        self.flush()

    def flush(self):
        try:
            while self.outgoing:
                sent = self.sock.send(self.outgoing)
                self.outgoing = self.outgoing[sent:]
        except BlockingIOError:
            pass
        except OSError:
            self.closed = True

    def receive(self):
        try:
            while True:
                data = self.sock.recv(262144)
                if not data:
                    self.closed = True
                    return
                self.seen += data
        except BlockingIOError:
            pass
        except OSError:
            self.closed = True


def pump(conns, seconds):
    selector = selectors.DefaultSelector()
    for c in conns:
        if not c.closed:
            selector.register(c.sock, selectors.EVENT_READ, c)
    for key, _ in selector.select(seconds):
        key.data.receive()
    selector.close()


def create_all(port, names, limit=300):
    conns = [Conn(port, name) for name in names]
    end = time.time() + limit
    while any(c.step < len(CREATION) for c in conns):
        if time.time() > end:
            stuck = [c for c in conns if c.step < len(CREATION)]
            sys.exit('creation stuck for %d players, %s at step %d: %r' %
                     (len(stuck), stuck[0].name, stuck[0].step, stuck[0].seen[-300:]))
        pump(conns, 0.05)
        for c in conns:
            # At each step the line is sent and its answer awaited; the next line goes once it came.
            while c.step < len(CREATION):
                at = c.seen.find(CREATION[c.step][1])
                if at < 0:
                    break
                c.seen = c.seen[at + len(CREATION[c.step][1]):]
                c.step += 1
                if c.step < len(CREATION) and CREATION[c.step][0] is not None:
                    c.send(CREATION[c.step][0].format(name=c.name))
    for c in conns:
        c.seen = b''
    return conns


def chat(args):
    server = Server(args.server, args.port)
    try:
        talkers = create_all(args.port, [player_name(i) for i in range(args.talkers)])
        listeners = create_all(args.port, [player_name(args.talkers + i) for i in range(2)])
        print('%d talkers and %d listeners in the game' % (len(talkers), len(listeners)), flush=True)
        everyone = talkers + listeners
        waiting = {}  # (connection, token) -> when it was sent
        slowest = {'listener': 0.0, 'talker': 0.0}
        lost = 0
        seq = 0
        start = time.time()
        next_pulse = next_say = next_report = start
        while time.time() - start < args.seconds:
            now = time.time()
            if now >= next_pulse:
                next_pulse += PULSE
                for i, c in enumerate(talkers):
                    if c.closed:
                        continue
                    seq += 1
                    token = 'q%dx%d.' % (i, seq)
                    filler = ''.join(random.choice(string.ascii_lowercase) for _ in range(LINE - len(token) - 1))
                    c.send('chat %s %s' % (token, filler))
                    waiting[(c, token.encode())] = now
            if now >= next_say:
                next_say += 1.0
                for i, c in enumerate(listeners):
                    seq += 1
                    token = 'w%dx%d.' % (i, seq)
                    c.send('say %s' % token)
                    waiting[(c, token.encode())] = now
            pump(everyone, 0.01)
            now = time.time()
            for (c, token), sent in list(waiting.items()):
                if token in c.seen:
                    kind = 'listener' if c in listeners else 'talker'
                    slowest[kind] = max(slowest[kind], now - sent)
                    del waiting[(c, token)]
                elif c.closed:
                    lost += 1
                    del waiting[(c, token)]
            for c in everyone:  # keep what a token split between two reads may need
                c.seen = c.seen[-512:]
            if now >= next_report:
                next_report += 30
                behind = max([now - t for t in waiting.values()], default=0.0)
                print('%4.0f s: slowest listener echo %.2f s, slowest talker echo %.2f s, oldest waiting %.2f s,'
                      ' %d closed' % (now - start, slowest['listener'], slowest['talker'], behind,
                                      sum(c.closed for c in everyone)), flush=True)
        now = time.time()
        unanswered = max([now - t for t in waiting.values()], default=0.0)
        closed = [c.name for c in everyone if c.closed]
        overflow = server.text().count(b'output overflow')
        print('chat flood, %d talkers, %d s: slowest listener echo %.2f s, slowest talker echo %.2f s, '
              'oldest unanswered at the end %.2f s; closed: %s; "output overflow" in the log: %d' %
              (args.talkers, args.seconds, slowest['listener'], slowest['talker'], unanswered,
               ', '.join(closed) or 'nobody', overflow))
    finally:
        server.stop()


def greeting_time(port, limit=60):
    start = time.time()
    try:
        s = socket.create_connection(('127.0.0.1', port), timeout=limit)
        s.settimeout(max(0.1, limit - (time.time() - start)))
        data = s.recv(1024)
        s.close()
        return time.time() - start if data else None
    except OSError:
        return None


def summary(times):
    got = sorted(t for t in times if t is not None)
    if not got:
        return 'no greeting at all'
    return '%d newcomers, median %.3f s, slowest %.3f s, no greeting %d' % (
        len(times), got[len(got) // 2], got[-1], len(times) - len(got))


def connect(args):
    server = Server(args.server, args.port)
    stop = threading.Event()
    visits = [0]

    def hang_up_loop():
        while not stop.is_set():
            try:
                s = socket.create_connection(('127.0.0.1', args.port), timeout=5)
                s.close()
                visits[0] += 1
            except OSError:
                pass

    try:
        quiet = [greeting_time(args.port) for _ in range(10)]
        print('without load: ' + summary(quiet), flush=True)
        threads = [threading.Thread(target=hang_up_loop) for _ in range(args.loopers)]
        for t in threads:
            t.start()
        times = []
        start = time.time()
        while time.time() - start < args.seconds:
            times.append(greeting_time(args.port))
            time.sleep(0.5)
        stop.set()
        for t in threads:
            t.join()
        print('connect flood, %d clients connecting and hanging up (%d visits in %d s): %s' %
              (args.loopers, visits[0], args.seconds, summary(times)))
    finally:
        stop.set()
        server.stop()


def burst(args):
    server = Server(args.server, args.port)
    socks = []
    try:
        print('without load: ' + summary([greeting_time(args.port) for _ in range(5)]), flush=True)
        start = time.time()
        for _ in range(args.clients):
            s = socket.socket()
            s.setblocking(False)
            s.connect_ex(('127.0.0.1', args.port))
            socks.append(s)
        newcomer = greeting_time(args.port, 120)
        greeted = set()
        selector = selectors.DefaultSelector()
        for s in socks:
            selector.register(s, selectors.EVENT_READ)
        last = None
        while len(greeted) < len(socks) and time.time() - start < 120:
            for key, _ in selector.select(1.0):
                try:
                    key.fileobj.recv(65536)
                except OSError:
                    pass
                if key.fileobj not in greeted:
                    greeted.add(key.fileobj)
                    last = time.time() - start
                selector.unregister(key.fileobj)
        print('connect burst, %d clients at once: the newcomer after them greeted in %s; %d of them greeted, '
              'the last after %s' % (args.clients, '%.2f s' % newcomer if newcomer is not None else 'never',
                                     len(greeted), '%.2f s' % last if last is not None else '-'))
    finally:
        for s in socks:
            s.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('mode', choices=['chat', 'connect', 'burst'])
    parser.add_argument('--server', default=os.path.join(ROOT, 'build', 'release', 'verdane'))
    parser.add_argument('--port', type=int, default=4220)
    parser.add_argument('--talkers', type=int, default=24)
    parser.add_argument('--loopers', type=int, default=24)
    parser.add_argument('--clients', type=int, default=2000)
    parser.add_argument('--seconds', type=int, default=None)
    args = parser.parse_args()
    if args.seconds is None:
        args.seconds = 180 if args.mode == 'chat' else 60
    {'chat': chat, 'connect': connect, 'burst': burst}[args.mode](args)


if __name__ == '__main__':
    main()
