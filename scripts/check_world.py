#!/usr/bin/env python3
"""Reads the shipped world in data/ and reports what the server would stumble on:
syntax errors, exits and resets that point nowhere, fixed vnums and help topics that
are missing, commands without a help, and rooms that cannot be reached or left.
Run from the repository root: scripts/check_world.py [data-folder]."""
import os, re, sys

class Error(Exception):
    pass

def number(text):
    sign = -1 if text.startswith('-') else 1
    digits = text.lstrip('+-')
    return sign * (int(digits, 16) if digits[:2].lower() == '0x' else int(digits, 10))

class Lexer:
    def __init__(self, text, name):
        self.t, self.i, self.name = text, 0, name

    def fail(self, msg):
        raise Error('%s:%d: %s' % (self.name, self.t.count('\n', 0, self.i) + 1, msg))

    def skip(self):
        while True:
            while self.i < len(self.t) and self.t[self.i].isspace(): self.i += 1
            if self.i < len(self.t) and self.t[self.i] == '#':
                while self.i < len(self.t) and self.t[self.i] != '\n': self.i += 1
            else:
                return

    def peek(self):
        self.skip()
        return self.t[self.i] if self.i < len(self.t) else ''

    def expect(self, ch):
        if self.peek() != ch: self.fail('expected %r, found %r' % (ch, self.peek()))
        self.i += 1

    def word(self):
        self.skip()
        m = re.compile(r'[^\s;{}\[\](),]+').match(self.t, self.i)
        if not m: self.fail('expected a word')
        self.i = m.end()
        return m.group()

    def string(self):
        self.expect('"')
        out = []
        while True:
            if self.i >= len(self.t): self.fail('end of file in a string')
            c = self.t[self.i]; self.i += 1
            if c == '"': return ''.join(out)
            if c in '\r\n': continue
            if c == '\\':
                c = self.t[self.i]; self.i += 1
                out.append({'n': '\n', 'N': '\n', 't': '\t', 'T': '\t', 'r': '', 'R': ''}.get(c, c))
            else:
                out.append(c)

    def value(self):
        c = self.peek()
        if c == '"': return self.string()
        if c == '{': return self.block()
        if c == '[': return self.array()
        if c == '(':
            j = self.t.index(')', self.i)
            v = self.t[self.i + 1:j]; self.i = j + 1
            return ('mapped', v)
        m = re.compile(r'[+-]?(0[xX][0-9a-fA-F]+|\d+)(\|[+-]?(0[xX][0-9a-fA-F]+|\d+))*').match(self.t, self.i)
        if not m: self.fail('expected a value, found %r' % c)
        self.i = m.end()
        return sum(number(p) for p in m.group().split('|'))

    def array(self):
        self.expect('[')
        out = []
        while self.peek() != ']':
            if self.peek() == '@':
                self.i += 1
                idx = self.value()
            else:
                idx = None
            out.append((idx, self.value()))
            if self.peek() == ',': self.i += 1
            elif self.peek() != ']': self.fail('expected , or ] in an array')
        self.i += 1
        return out

    def block(self):
        self.expect('{')
        out = []
        while self.peek() != '}':
            if not self.peek(): self.fail('end of file in a block')
            key = self.word()
            if key == 'Resets':
                self.expect('{')
                j = self.t.index('}', self.i)
                lines = [l.strip() for l in self.t[self.i:j].split('\n') if l.strip() and not l.strip().startswith('#')]
                self.i = j + 1
                out.append((key, lines))
            else:
                out.append((key, self.value()))
                while self.peek() == '{':  # further blocks of a list
                    out.append((key, self.block()))
            self.expect(';')
        self.i += 1
        return out

    def items(self):
        out = []
        while True:
            c = self.peek()
            if not c: return out
            w = self.word()
            if w.lower() in ('eof', 'end', 'eof;', 'end;'): return out
            if w in ('-Version', '-Date'):
                self.value(); self.expect(';'); continue
            out.append((w, self.block()))
            self.expect(';')

def parse(path):
    with open(path) as f:
        return Lexer(f.read(), path).items()

def get(block, key, default=None):
    for k, v in block:
        if k.lower() == key.lower(): return v
    return default

def getall(block, key):
    return [v for k, v in block if k.lower() == key.lower()]

# Which word table a key's mapped value is read through, by record type.
KEY_TABLES = {
    ('Room', 'Flags'): 'ROOM_FLAGS', ('Room', 'Sector'): 'SECTOR_TABLE', ('Object', 'Type'): 'ITEM_TYPE_TABLE',
    ('Object', 'Wear'): 'WEAR_FLAGS', ('Object', 'Extra'): 'EXTRA_FLAGS', ('Object', 'Material'): 'MATERIALS_TABLE',
    ('Exit', 'Flags'): 'EXIT_FLAGS', ('Mobile', 'Act'): 'ACT_FLAGS', ('Mobile', 'Affected'): 'AFFECT_FLAGS',
    ('Mobile', 'Sex'): 'SEX_TABLE', ('Mobile', 'Race'): 'race', ('Area', 'Flags'): 'AREA_FLAGS',
    ('MudProg', 'Type'): 'MUDPROGS_TABLE', ('GProg', 'Type'): 'MUDPROGS_TABLE', ('GProg', 'Allowed'): 'MOR_FLAGS',
    ('Shop', 'Trade'): 'ITEM_TYPE_TABLE', ('Affect', 'Location'): 'APPLY_TABLE', ('Clan', 'Type'): 'CLAN_TYPE_TABLE',
    ('Clan', 'Class'): 'CLASS_NAME_TABLE', ('Mobile', 'Class'): 'CLASS_NAME_TABLE',
    ('Religion', 'Sacrifice'): 'SACRIFICE_FLAGS', ('SysInfo', 'Flags'): 'SYSINFO_FLAGS',
    ('RelSkill', 'Name'): 'skill', ('Object', 'Values'): 'skill',
}
NAMED_TABLES = {'weapon': 'WEAPON_TABLE', 'liquid': 'LIQUID_WORD_TABLE', 'container': 'CONTAINER_FLAGS',
                'furniture': 'FURNITURE_FLAGS', 'limb': 'LIMBS_FLAGS', 'magic': 'MAGIC_TABLE', 'dir': 'DIR_TABLE',
                'race': 'race', 'skill': 'skill', 'wear-loc': 'WEAR_LOC_TABLE', 'type': 'ITEM_TYPE_TABLE'}

def word_tables(root):
    """The words of the server's tables, read from its sources; none when they are not there."""
    tables = {}
    flags = os.path.join(root, 'src', 'world', 'tables', 'flags.h')
    if not os.path.exists(flags): return None
    name, body = None, []
    for line in open(flags):
        m = re.match(r'#define (\w+)_ROWS\(X\)', line)
        if m: name, body = m.group(1), []
        if name:
            body.append(line)
            if not line.rstrip().endswith('\\'):
                tables[name] = {w.lower() for w in re.findall(r'X\(\w+, "([^"]*)"', ''.join(body))}
                name = None
    for name, path, pattern in [('race', 'src/world/tables/races.cpp', r'\.name = "([^"]*)"'),
                                ('skill', 'src/combat/skills/skill_table.cpp', r'\.name = "([^"]*)"')]:
        full = os.path.join(root, path)
        tables[name] = {w.lower() for w in re.findall(pattern, open(full).read())} if os.path.exists(full) else None
    return tables

def check_words(data, files):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    tables = word_tables(root)
    if tables is None: return []
    problems = []

    def check(where, table, text):
        words = tables.get(table)
        if words is None: return
        m = re.match(r'<([^>]*)>\s*(.*)', text)
        if m:
            table, text = NAMED_TABLES.get(m.group(1), m.group(1)), m.group(2)
            words = tables.get(table)
            if words is None: return
        if table in ('race', 'skill'):
            name = text.strip().lower()
            if name in ('', '.'): return
            if not any(w.startswith(name) for w in words):
                problems.append('%s: %s is no %s' % (where, name, table))
            return
        for w in re.findall(r'"([^"]*)"|(\S+)', text):
            w = (w[0] or w[1]).lower()
            if w not in words: problems.append('%s: %r is no word of %s' % (where, w, table))

    def walk(typ, block, where):
        for k, v in block:
            sub = {'Exit': 'Exit', 'Shop': 'Shop', 'MudProg': 'MudProg', 'Affect': 'Affect', 'RelSkill': 'RelSkill'}
            table = KEY_TABLES.get((typ, k))
            values = [v] if not isinstance(v, list) or (v and not isinstance(v[0], tuple)) else v
            if isinstance(v, list) and v and isinstance(v[0], tuple) and len(v[0]) == 2 and not isinstance(v[0][0], str):
                for idx, elem in v:
                    if isinstance(idx, tuple): check(where, 'DIR_TABLE', idx[1])
                    if isinstance(elem, tuple) and elem[0] == 'mapped' and table: check(where, table, elem[1])
                    if isinstance(elem, list) and k == 'Exit': walk('Exit', elem, where)
                continue
            if isinstance(v, tuple) and v[0] == 'mapped' and table: check(where, table, v[1])
            if isinstance(v, list) and k in sub and v and isinstance(v[0], tuple): walk(sub[k], v, where)
            if k == 'Resets':
                for line in v:
                    m = re.search(r'\((.*)\)', line)
                    if m: check(where, 'WEAR_LOC_TABLE', m.group(1))

    paths = ['area/' + f for f in files] + ['SYSINFO.TXT', 'system/religion.txt', 'system/clans.txt']
    for path in paths:
        try:
            items = parse(os.path.join(data, path))
        except (Error, OSError):
            continue
        for typ, b in items:
            walk(typ, b, '%s %s %s' % (path, typ, get(b, 'Vnum', get(b, 'Name', ''))))
    return problems

def main():
    data = sys.argv[1] if len(sys.argv) > 1 else 'data'
    problems = []
    with open(os.path.join(data, 'area', 'AREA.LST')) as f:
        files = [w for w in f.read().split() if not w.startswith('$')]
    rooms, mobs, objs, helps = {}, {}, {}, []
    for name in files:
        try:
            for typ, b in parse(os.path.join(data, 'area', name)):
                if typ == 'Room': rooms[get(b, 'Vnum')] = b
                elif typ == 'Mobile': mobs[get(b, 'Vnum')] = b
                elif typ == 'Object': objs[get(b, 'Vnum')] = b
                elif typ == 'Help': helps.append(get(b, 'Name'))
        except Error as e:
            problems.append(str(e))
    for sysfile in ['SYSINFO.TXT', 'system/planes.txt', 'system/religion.txt', 'system/clans.txt',
                    'system/socials.txt', 'system/highest.txt', 'system/buried.txt']:
        try:
            items = parse(os.path.join(data, sysfile))
        except (Error, OSError) as e:
            problems.append(str(e)); continue
        for typ, b in items:
            if typ == 'Social':
                missing = [k for k in ['CNA', 'ONA', 'CF', 'OF', 'VF', 'CA', 'OA'] if not get(b, k)]
                if missing: problems.append('social %s lacks %s' % (get(b, 'Name'), missing))
                for k in ['CNA', 'ONA']:
                    if '$N' in (get(b, k) or ''): problems.append('social %s uses $N in %s' % (get(b, 'Name'), k))
            if typ == 'Religion' and get(b, 'Token', -1) not in objs:
                problems.append('religion %s: token %s is no object' % (get(b, 'Name'), get(b, 'Token')))

    # links between records
    graph = {}
    for v, b in rooms.items():
        graph[v] = set()
        for idx, ex in get(b, 'Exit', []):
            to = get(ex, 'ToRoom')
            key = get(ex, 'Key', -1)
            if to not in rooms: problems.append('room %d: exit %s to missing room %s' % (v, idx, to))
            else: graph[v].add(to)
            if key not in (-1, 0) and key not in objs: problems.append('room %d: key %d is no object' % (v, key))
        for line in get(b, 'Resets', []):
            parts = line.rstrip(';').split()
            letter, first = parts[0], int(parts[1])
            if letter == 'M' and first not in mobs: problems.append('room %d: reset of missing mobile %d' % (v, first))
            if letter in 'EGOP' and first not in objs: problems.append('room %d: reset of missing object %d' % (v, first))
            if letter == 'P' and int(parts[2]) not in objs: problems.append('room %d: missing container %s' % (v, parts[2]))
    for v, b in objs.items():
        typ = get(b, 'Type', ('mapped', 'trash'))[1]
        vals = get(b, 'Values', [])
        if typ == 'portal' and vals and vals[0][1] not in rooms:
            problems.append('object %d: portal to missing room %s' % (v, vals[0][1]))
        elif typ == 'portal' and vals:
            graph.setdefault(-v, set())
        if get(b, 'Level', 250) > 250: problems.append('object %d: level above 250' % v)
    # portals and program transfers count as ways through
    for v, b in rooms.items():
        for line in get(b, 'Resets', []):
            parts = line.rstrip(';').split()
            if parts[0] == 'O' and int(parts[1]) in objs:
                o = objs[int(parts[1])]
                if get(o, 'Type', ('mapped', ''))[1] == 'portal':
                    graph[v].add(get(o, 'Values')[0][1])
    for b in list(rooms.values()) + list(mobs.values()):
        for prog in getall(b, 'MudProg'):
            for m in re.finditer(r'transfer \$n (\d+)', get(prog, 'Comlist', '')):
                for v, r in rooms.items():
                    if (r is b) or any(('M', get(b, 'Vnum')) == (l.split()[0], int(l.split()[1]))
                                       for l in get(r, 'Resets', []) if l.split()[0] == 'M'):
                        graph[v].add(int(m.group(1)))

    need_rooms = [2, 3, 4, 700, 3001]
    need_objs = [1, 2, 3, 10, 11, 13, 14, 15, 16, 20, 21, 22, 23, 24] + list(range(26, 40)) + \
                [42, 43, 44, 45, 46] + list(range(50, 64)) + [3707, 3708, 3718, 3726, 8903]
    need_mobs = [3, 10, 11, 12, 13, 14]
    for v in need_rooms:
        if v not in rooms: problems.append('missing room %d' % v)
    for v in need_objs:
        if v not in objs: problems.append('missing object %d' % v)
    for v in need_mobs:
        if v not in mobs: problems.append('missing mobile %d' % v)
    acts = ' '.join(get(b, 'Act', ('mapped', ''))[1] for b in mobs.values())
    for bit in ['questmaster', 'healer', 'mercenary', 'banker', 'practice', 'train', 'smith',
                'prac-air', 'prac-earth', 'prac-fire', 'prac-spirit', 'prac-water']:
        if bit not in acts.split(): problems.append('no mobile with act %s' % bit)
    if not any(get(b, 'Shop') for b in mobs.values()): problems.append('no shopkeeper')
    if not any('mortician' in get(b, 'Name', '') for b in mobs.values()): problems.append('no mortician')
    if not any('donation' in get(b, 'Name', '').split() for b in objs.values()): problems.append('no donation pit')

    # help topics: keyword lists matched by word prefixes, as the help command does
    def keywords(name):
        return [k.lower() for k in re.findall(r"'([^']*)'|\"([^\"]*)\"|(\S+)", name) for k in k if k]
    def has_help(topic):
        parts = topic.lower().split()
        for name in helps:
            for k in keywords(name):
                words = k.split()
                if all(any(w.startswith(p) for w in words) for p in parts): return True
        return False
    topics = ['summary', 'contents', 'motd', 'imotd', 'new hero', 'multi-class', 'religion', 'trade',
              'Zarn', 'wizlist', 'note', 'OLCEXIT', 'poseset', 'scriptsave', 'repeat',
              'Mage', 'Cleric', 'Thief', 'Warrior', 'Martial Artist'] + \
             ['ITEM_' + t for t in ['LIGHT', 'SCROLL_POTION_PILL', 'STAFF', 'WEAPON', 'MONEY', 'ARMOUR',
                                    'FURNITURE', 'CONTAINER', 'DRINK', 'FOOD', 'CORPSE', 'FOUNTAIN', 'PORTAL',
                                    'EXPLOSIVE', 'LIMB', 'BOOK', 'GEM']]
    races = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'src', 'world', 'tables',
                         'races.cpp')
    if os.path.exists(races):
        rows = re.split(r'\n    \{\.name = ', open(races).read())[1:]
        topics += [row.split('"')[1] for row in rows if 'RACE_NPC_ONLY' not in row]
    table = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'src', 'server',
                         'command_table.cpp')
    if os.path.exists(table):
        topics += sorted(set(re.findall(r'\{\.name = "([^"]+)", \.handler', open(table).read())))
    for t in topics:
        if not has_help(t): problems.append('no help for %r' % t)

    # every room of an area that is not hidden can be reached from the temple and left again
    start = 3001
    seen, todo = {start}, [start]
    while todo:
        for n in graph.get(todo.pop(), ()):
            if n not in seen: seen.add(n); todo.append(n)
    reverse = {}
    for a, outs in graph.items():
        for b in outs: reverse.setdefault(b, set()).add(a)
    back, todo = {start}, [start]
    while todo:
        for n in reverse.get(todo.pop(), ()):
            if n not in back: back.add(n); todo.append(n)
    private = {2, 4, 700, 3025}  # the void, the battle tent, the immortals' hall, the kennels
    for v in rooms:
        if v in private or v < 100 and v != 3: continue
        if v not in seen: problems.append('room %d cannot be reached from %d' % (v, start))
        if v not in back: problems.append('room %d has no way back to %d' % (v, start))

    problems += check_words(data, files)
    for p in problems: print(p)
    print('%d rooms, %d mobiles, %d objects, %d helps; %d problems' %
          (len(rooms), len(mobs), len(objs), len(helps), len(problems)))
    return 1 if problems else 0

if __name__ == '__main__':
    sys.exit(main())
