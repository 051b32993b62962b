#!/usr/bin/env python3
"""Plays the first minutes of each of the five classes against the real server, as a newcomer
with only the README and the newcomer's guide would: create the character, walk from the Hall
of Returning to the Thornfold Yard (a mage or a cleric first trains hit points at the drill
sergeant), fight straw men until the second level, and then, as a caster, practise the first
spell at the drillmaster and cast it.

    scripts/newcomer_walk.py [path/to/verdane] [--minutes N] [--classes mag,cle,...] [--port N]
                             [--any-hour]

It runs the server on a copy of data/ in a temporary folder on a free port, at night in the town
(the clock starts at a random hour: a watchman looks at the time and the server is started again
until the night has a few hours to run; --any-hour plays at whatever hour it starts), and exits with
status 1 when a class does not reach the second level in time, a caster cannot practise or cast
its first spell, a straw man dies as if it were flesh and blood or leaves a corpse shown empty, or
the server logs a bug."""
import argparse, os, re, shutil, socket, subprocess, sys, tempfile, threading, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TELNET = re.compile(rb'\xff[\xfb-\xfe].|\xff[\xf0-\xfa]')
ANSI = re.compile(r'\x1b\[[0-9;?]*[A-Za-z]')
# From the Hall of Returning to the sparring ring of the Yard.
TO_THE_YARD = ['south', 'south', 'west', 'west', 'west', 'west', 'west', 'south']
# From the Hall to the drill sergeant, south of Scholars' Walk, and from there to the ring.
TO_THE_DRILL_HALL = ['south', 'south', 'west', 'west', 'south']
FROM_THE_DRILL_HALL = ['north', 'west', 'west', 'west', 'south']
# From the ring to the drillmaster's Practice Hall, north of the quartermaster's shed.
TO_THE_PRACTICE_HALL = ['north', 'north']
FROM_THE_PRACTICE_HALL = ['south', 'south']
# What the guide tells a frail caster: train hit points a few times before the first fight,
# and on reaching the second level practise the first spell and cast it.
CASTERS = {
    'mag': {'trainings': 4, 'spell': 'magic missile', 'at_foe': True, 'cast': r'Your magic missile'},
    'cle': {'trainings': 4, 'spell': 'cure', 'at_foe': False, 'cast': r'You feel better'},
}
PRACTISED = 90  # the percentage the guide suggests for a first spell, a caster's limit
RACES = {'mag': 'elf', 'cle': 'dwarf', 'thi': 'halfling', 'war': 'human', 'mar': 'human'}
# A straw man falls as a heap of straw: no death cry, no blood or body pieces, and a corpse
# with something in it (a corpse holding nothing shows its first line alone).
FLESH = re.compile(r"death cry|sphincter|splatters blood|beating heart|spill \S+ guts|teeth fly|"
                   r"screams in agony|hits the ground|crumples to the ground")
EMPTY_CORPSE = re.compile(r'The corpse of [^\n]* contains:\n(?:\s*\n|<)')


class Player:
    def __init__(self, port, verbose, transcript=None):
        self.sock = socket.create_connection(('127.0.0.1', port), timeout=10)
        self.sock.settimeout(0.2)
        self.seen = ''
        self.last = ''
        self.heard = ''  # everything, for the checks made after play
        self.verbose = verbose
        self.transcript = transcript
        self.levelled = False  # whether a level was raised since it was last cleared

    def read(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            try:
                data = self.sock.recv(65536)
                if not data:
                    raise ConnectionError('the server closed the connection')
                text = ANSI.sub('', TELNET.sub(b'', data).decode('latin-1')).replace('\r', '')
                self.seen += text
                self.heard += text
                if 'You raise a level' in text:
                    self.levelled = True
                if self.transcript:
                    self.transcript.write(text)
                    self.transcript.flush()
                if self.verbose:
                    sys.stdout.write(text)
                    sys.stdout.flush()
            except socket.timeout:
                pass

    def wait_for(self, pattern, seconds=5):
        """Reads until the pattern shows up in what came since the last wait; the match, or None."""
        end = time.time() + seconds
        while True:
            m = re.search(pattern, self.seen, re.S)
            if m:
                self.last = self.seen[:m.end()]
                self.seen = self.seen[m.end():]
                return m
            if time.time() >= end:
                return None
            self.read(0.2)

    def send(self, line):
        if self.transcript:
            self.transcript.write('[%s]\n' % line)
        if self.verbose:
            sys.stdout.write('[%s]\n' % line)
        self.sock.sendall((line + '\r\n').encode())

    def step(self, line, pattern, seconds=5):
        self.send(line)
        if not self.wait_for(pattern, seconds):
            raise RuntimeError('after %r, expected %r; got %r' % (line, pattern, self.seen[-300:]))


def create(player, name, cls):
    player.wait_for(r'known\?', 3)  # the greeting ends with the question
    player.step(name, r'Did I get that right')
    player.step('yes', r'password')
    player.step('secret-' + name.lower(), r'retype')
    player.step('secret-' + name.lower(), r'sex')
    player.step('m', r'Press Return')
    player.step('', r'Select a class')
    player.step(cls, r'Are you sure you want this class')
    player.step('y', r'Press Return')
    player.step('', r'Your choice')
    player.step(RACES[cls], r'Are you sure you want this race')
    player.step('y', r'happy with these stats')
    player.send('y')
    if player.wait_for(r'point[s]? left to spend', 5):
        for _ in range(20):
            player.send('add all')
            if player.wait_for(r"don't have 5 points", 2):
                break
        for sphere in ['air', 'earth', 'fire', 'spirit', 'water'] * 2:
            player.send('add ' + sphere)
            if player.wait_for(r'used up all', 1):
                break
        player.send('done')
    player.read(1)
    player.step('', r'Welcome to VerdaneMUD', 10)


# The hours of the night that leave the walkers a few of them before dawn (the clock moves an
# hour a tick, and the sun comes up at five).
NIGHT_HOURS = {20, 21, 22, 23, 0, 1, 2, 3}
HOUR = re.compile(r"It is (\d+) o'clock (am|pm)")


def town_hour(port):
    """The hour in the town, as a watchman made for the purpose reads it; he leaves again."""
    watchman = Player(port, False)
    try:
        create(watchman, 'Watchman', 'war')
        watchman.step('time', HOUR.pattern)
        hour, half = HOUR.search(watchman.last).groups()
        watchman.send('quit')
        watchman.read(1)
    except ConnectionError:
        pass  # quitting closes the connection
    finally:
        watchman.sock.close()
    return int(hour) % 12 + (12 if half == 'pm' else 0)


def walk(player, path=TO_THE_YARD, goal='Sparring Ring'):
    """Walks a path, each step once the room has been shown (moving takes time); true when it
    arrived in the room named."""
    player.send('wake')
    player.send('stand')
    for direction in path:
        player.send(direction)
        player.wait_for(r'\[Exits:[^\]]*\].*?tnl> ', 5)
    player.read(0.5)
    player.seen = ''
    player.send('look')
    room = player.wait_for(r'\n?([^\n]*)  \[[a-z ]+\]\n\[Exits:', 10)
    return room is not None and goal in room.group(1)


def train_hit_points(player, times):
    """Spends practice sessions on hit points at the drill sergeant, on the way to the Yard."""
    if not walk(player, TO_THE_DRILL_HALL, 'Drill Hall'):
        raise RuntimeError('did not reach the drill hall: %r' % player.seen[-300:])
    for _ in range(times):
        player.step('train hp', r'hit points increase|enough practices')
    return walk(player, FROM_THE_DRILL_HALL)


def fight_to_level_two(player, cls, minutes):
    """Fights until the second level; the minutes it took, or None when time ran out."""
    start = time.time()
    end = start + minutes * 60
    player.levelled = False  # the first level comes with creation
    player.send('wimpy')  # flee at a fifth of full health, as the guide suggests
    caster = CASTERS.get(cls)
    if not (train_hit_points(player, caster['trainings']) if caster else walk(player)):
        raise RuntimeError('did not reach the sparring ring: %r' % player.seen[-300:])
    while time.time() < end and not player.levelled:
        target = free_straw_man(player)
        if target is None:
            back_to_ring(player)
            continue
        player.send('kill ' + target)
        if not player.wait_for(r'is DEAD|You have been\s*KILLED|You flee|You raise a level|'
                               r"They aren't here", 60):
            continue
        player.read(1)
        if player.levelled:
            return (time.time() - start) / 60
        if re.search(r'You have been\s*KILLED', player.last):
            player.read(2)
            if not walk(player):
                return None
            reclaim(player)
        elif "They aren't here" in player.last:
            player.read(5)  # wait for the yard to put up more
        recover(player, end)
    return (time.time() - start) / 60 if player.levelled else None


def first_fights_fault(heard):
    """What read wrong in the fights at the ring, or None."""
    flesh = FLESH.search(heard)
    if flesh:
        line = heard[heard.rfind('\n', 0, flesh.start()) + 1:heard.find('\n', flesh.end())]
        return 'a straw man died as flesh: %r' % line
    if EMPTY_CORPSE.search(heard):
        return 'a straw man left a corpse shown empty'
    return None


def fighting(player):
    """Whether the character is still in a fight, as its score tells."""
    player.seen = ''
    player.send('score')
    # The position is the line after the load carried (the alignment, above, reads alike).
    m = player.wait_for(r'You are carrying[^\n]*\n[^\n]*You are (\w+)\.', 5)
    return m is not None and m.group(1) == 'fighting'


def first_spell(player, cls, end):
    """Practises the caster's first spell at the drillmaster and casts it; what went wrong, or
    None."""
    caster = CASTERS[cls]
    spell = caster['spell']
    while time.time() < end and fighting(player):
        player.read(5)  # not too often: the same line twenty times over is spam
    recover(player, end)
    if not walk(player, TO_THE_PRACTICE_HALL, 'Practice Hall'):
        return 'did not reach the practice hall'
    player.send("practice '%s' %d" % (spell, PRACTISED))
    if not player.wait_for(r'You practice %s|You are now an adept of %s' % (spell, spell), 5):
        return 'could not practise %s: %r' % (spell, player.seen[-200:])
    if caster['at_foe'] and not walk(player, FROM_THE_PRACTICE_HALL):
        return 'did not get back to the sparring ring'
    while True:
        target = ''
        if caster['at_foe']:
            target = free_straw_man(player)
            if target is None and back_to_ring(player):
                target = free_straw_man(player)
            target = ' ' + (target or 'straw')
        player.seen = ''
        player.send("cast '%s'%s" % (spell, target))
        # A failed cast still shows that the spell is known and paid for.
        cast = player.wait_for(r"concentration slips|They aren't here|" + caster['cast'], 5)
        if not cast or "They aren't here" not in cast.group(0) or time.time() >= end:
            break
        player.read(5)  # every straw man is down: wait for the yard to put up more
    if not cast or "They aren't here" in cast.group(0):
        return 'could not cast %s: %r' % (spell, player.seen[-200:])
    if caster['at_foe']:
        while time.time() < end and fighting(player):
            player.read(5)
    return None


def free_straw_man(player):
    """The straw man to attack: the first one in the room that nobody is fighting yet, as
    "N.straw", counted as the room lists them; None away from the ring."""
    player.seen = ''
    player.send('look')
    if not player.wait_for(r'\[Exits:.*?tnl> ', 5):
        return 'straw'
    if 'The Sparring Ring  [' not in player.last:
        return None
    straw_men = [l for l in player.last.split('\n') if re.match(r'A .*straw man', l)]
    for n, line in enumerate(straw_men, 1):
        if 'fighting' not in line:
            return '%d.straw' % n
    return 'straw'


def back_to_ring(player):
    """Goes back to the ring from the shed, where one who flees from it comes out, or else
    recalls to the Hall and walks from there."""
    if walk(player, ['south']):
        return True
    player.send('recall')
    player.read(2)
    return walk(player)


def reclaim(player):
    """Takes back from the corpse in the ring what a death left there, and puts it on again."""
    for n in range(1, 5):
        player.send('get all %d.corpse' % n)
    player.send('wear all')
    player.read(2)


def recover(player, end):
    """Rests until the prompt shows nine tenths of full health, as a careful newcomer would. One who is
    bleeding recalls to the Hall of Returning, whose acolyte heals; one who died wakes there.
    Either walks back to the Yard once whole, and one who died takes back its belongings."""
    away = False
    died = False
    resting = False
    while time.time() < end:
        player.seen = ''
        # Only when not yet resting: the same line twenty times over is taken for spam.
        player.send('' if resting else 'rest')
        resting = True
        m = player.wait_for(r'<(-?\d+)/(\d+)hp', 3)
        heard = player.last
        player.read(3)
        heard += player.seen
        # A second straw man may have joined the fight, and one cannot rest while fighting.
        if re.search(r"Not while you're fighting|You receive \d+ experience|You stand|You wake", heard):
            resting = False
        if re.search(r'You have been\s*KILLED', heard):
            away = died = True
            player.read(2)
            player.send('wake')
            player.send('rest')
        elif not away and re.search(r'You are bleeding|You sure are BLEEDING', heard):
            away = True
            player.send('stand')
            player.send('recall')
            player.read(2)
            player.send('rest')
        if m and int(m.group(1)) * 10 >= int(m.group(2)) * 9:
            break
    player.send('stand')
    player.read(0.5)
    if away and walk(player) and died:
        reclaim(player)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('server', nargs='?', default=os.path.join(ROOT, 'build', 'release', 'verdane'))
    parser.add_argument('--minutes', type=float, default=10)
    parser.add_argument('--classes', default='mag,cle,thi,war,mar')
    parser.add_argument('--port', type=int, default=0, help='the port to play on (a free one by default)')
    parser.add_argument('--any-hour', action='store_true', help='play at whatever hour the clock starts')
    parser.add_argument('--verbose', action='store_true')
    parser.add_argument('--transcripts', help='a folder to write each class\'s session to')
    args = parser.parse_args()
    args.server = os.path.abspath(args.server)

    # The spell after the second level must not keep the walk past its allotted time (CI runs it
    # under a timeout of twelve minutes for ten of play); the wait for the night counts too.
    deadline = time.time() + args.minutes * 60 + 90
    folder = tempfile.mkdtemp(prefix='verdane-walk-')
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', args.port))
        port = probe.getsockname()[1]
    log = open(os.path.join(folder, 'server.log'), 'w')
    # Each start seeds the clock anew from the time of day, a second apart; after eight starts
    # the walk goes on at the hour it has.
    for start in range(8):
        shutil.rmtree(os.path.join(folder, 'var'), ignore_errors=True)
        shutil.copytree(os.path.join(ROOT, 'data'), os.path.join(folder, 'var'))
        server = subprocess.Popen([args.server, str(port)], cwd=os.path.join(folder, 'var'), stderr=log,
                                  stdout=log)
        time.sleep(2)
        if args.any_hour:
            break
        try:
            hour = town_hour(port)
        except (RuntimeError, OSError) as e:
            print('the watchman could not read the time: %s' % e)
            break
        if hour in NIGHT_HOURS or start == 7:
            print('the walk starts at %d o\'clock%s' % (hour, '' if hour in NIGHT_HOURS else ', not at night'))
            break
        server.terminate()
        server.wait(10)
        time.sleep(1)
    results = {}
    took = {}

    def play(n, cls):
        name = 'Walker' + 'abcde'[n % 5]
        try:
            transcript = None
            if args.transcripts:
                os.makedirs(args.transcripts, exist_ok=True)
                transcript = open(os.path.join(args.transcripts, cls + '.txt'), 'w')
            player = Player(port, args.verbose, transcript)
            create(player, name, cls)
            minutes = fight_to_level_two(player, cls, args.minutes)
            results[cls] = 'did NOT reach level 2 in time' if minutes is None else 'reached level 2'
            if minutes is not None:
                took[cls] = minutes
                fault = first_fights_fault(player.heard)
                if fault:
                    results[cls] = 'reached level 2, but ' + fault
                if cls in CASTERS and not fault:
                    fault = first_spell(player, cls, min(time.time() + 180, deadline))
                    if fault:
                        results[cls] = 'reached level 2, but ' + fault
            player.send('quit')
            player.read(1)
        except ConnectionError:
            pass  # quitting closes the connection
        except (RuntimeError, OSError) as e:
            results.setdefault(cls, str(e))

    try:
        # Every class plays at once, as newcomers would.
        threads = [threading.Thread(target=play, args=(n, cls)) for n, cls in enumerate(args.classes.split(','))]
        for thread in threads:
            thread.start()
            time.sleep(3)
        for thread in threads:
            thread.join()
        for cls in args.classes.split(','):
            when = ' in %.1f minutes' % took[cls] if cls in took else ''
            print('%s: %s%s' % (cls, results.get(cls, 'lost its connection'), when))
        failures = sum(results.get(cls) != 'reached level 2' for cls in args.classes.split(','))
    finally:
        server.terminate()
        try:
            server.wait(10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        log.close()
        bugs = [l for l in open(os.path.join(folder, 'server.log')) if 'BUG:' in l]
        for line in bugs:
            print('server: ' + line.rstrip())
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if failures or bugs else 0


if __name__ == '__main__':
    sys.exit(main())
