#!/usr/bin/env python3
"""Makes the sounds of the sound packs from their recipes.

    make-sound.py RECIPES LIST FOLDER

makes every sound LIST names (lines `WAVE ID NAME.wav`) from its recipe in RECIPES, as a mono
wave at 22050 samples a second: 16 bits into FOLDER/main, 8 bits into FOLDER/small, each
folder with a copy of LIST beside its sounds.

A recipe is one line: NAME KIND [level=DB] [voices=N] ARGS...

- KIND `sox`: ARGS are sox effects run on silence at 44100 samples a second (`synth` makes
  the sound). `voices=N` gives the silence N channels, so one `synth` can sound N parts at once;
  they are mixed down to one in equal parts, unless ARGS do it themselves with `remix`.
- KIND `speak`: ARGS are the quoted words, spoken by espeak-ng, and optionally `voice=`,
  `speed=` and `pitch=`. Silence before and after the words is cut.

Every sound ends normalised to a peak of DB decibels (default -3), so none clips and the quiet
ones stay quiet. A NAME holding `{note}` is a template for a family of sounds: `bell-{note}`
makes `bell-C5` with `{f}` in its ARGS replaced by the note's frequency and `{f*K}` by K times
it. Outputs appear whole or not at all.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

RATE = 22050
SYNTH_RATE = 44100 # the plucked-string voice wants it
DEFAULT_LEVEL = -3.0
SPEECH = {'voice': 'en-gb+f4', 'speed': '140', 'pitch': '58'}
NOTE_STEPS = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}


class RecipeError(Exception):
    pass


def note_frequency(note):
    m = re.fullmatch(r'([A-G])(#?)([0-9])', note)
    if not m:
        raise RecipeError('not a note: %s' % note)
    steps = NOTE_STEPS[m.group(1)] + (1 if m.group(2) else 0) + 12 * (int(m.group(3)) - 4)
    return 440.0 * 2 ** (steps / 12)


def read_recipes(path):
    recipes = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            words = shlex.split(line, comments=True)
            if not words:
                continue
            if len(words) < 3 or words[1] not in ('sox', 'speak'):
                raise RecipeError('%s:%d: expected NAME sox|speak ARGS' % (path, number))
            if words[0] in recipes:
                raise RecipeError('%s:%d: %s is listed twice' % (path, number, words[0]))
            recipes[words[0]] = (words[1], words[2:])
    return recipes


def find_recipe(recipes, name):
    """The kind and arguments of name, with a template's note filled in."""
    if name in recipes:
        return recipes[name]
    for pattern, (kind, args) in recipes.items():
        if '{note}' not in pattern:
            continue
        m = re.fullmatch(re.escape(pattern).replace(re.escape('{note}'), '(.+)'), name)
        if m:
            f = note_frequency(m.group(1))

            def fill(word):
                word = re.sub(r'\{f\*([0-9.]+)\}', lambda k: '%.2f' % (f * float(k.group(1))),
                              word)
                return word.replace('{f}', '%.2f' % f)
            return kind, [fill(a) for a in args]
    raise RecipeError('no recipe for %s' % name)


def split_options(args, names):
    options, rest = {}, []
    for a in args:
        key, eq, value = a.partition('=')
        if eq and key in names and not rest:
            options[key] = value
        else:
            rest.append(a)
    return options, rest


def run(cmd):
    done = subprocess.run(cmd, capture_output=True, text=True)
    # sox reports clipping and other trouble as warnings; a recipe must not cause any.
    if done.returncode != 0 or 'WARN' in done.stderr:
        raise RecipeError('%s\n%s' % (' '.join(shlex.quote(c) for c in cmd), done.stderr))


# The effects recipes use: a word naming one ends the arguments of the one before.
EFFECTS = {'synth', 'fade', 'lowpass', 'highpass', 'bandpass', 'tremolo', 'phaser', 'delay',
           'remix', 'trim', 'pad', 'echo', 'vol', 'reverse', ':'}
HEADROOM = ['vol', '0.25']


def with_headroom(args):
    """The sox effects with the level lowered after each run of `synth`: synth makes full scale
    and the filters after it would overshoot and clip. The level is set at the end anyway."""
    out, in_synth = [], False
    for a in args:
        if a in EFFECTS and a != 'synth' and in_synth:
            out += HEADROOM
            in_synth = False
        in_synth = in_synth or a == 'synth'
        out.append(a)
    return out + (HEADROOM if in_synth else [])


def make(kind, args, out16, work):
    """Makes the sound, then brings it to the packs' rate and its level in a step of its own:
    effects after a recipe's last `:` would reach only its last part."""
    options, rest = split_options(args, ('level', 'voices', 'voice', 'speed', 'pitch'))
    raw = os.path.join(work, 'raw.wav')
    if kind == 'sox':
        voices = int(options.get('voices', '1'))
        mix = ['remix', '-'] if voices > 1 and 'remix' not in rest else []
        run(['sox', '-c', str(voices), '-r', str(SYNTH_RATE), '-n', '-e', 'floating-point',
             '-b', '32', raw] + with_headroom(rest) + mix)
        trim = []
    else:
        if len(rest) != 1:
            raise RecipeError('speak takes one quoted text')
        voice = {k: options.get(k, v) for k, v in SPEECH.items()}
        run(['espeak-ng', '-v', voice['voice'], '-s', voice['speed'], '-p', voice['pitch'], '-w',
             raw, rest[0]])
        # Cut the silence at both ends, each cut softened by a short fade.
        trim = ['silence', '1', '0.01', '0.3%', 'reverse', 'silence', '1', '0.01', '0.3%',
                'fade', '0.02', 'reverse', 'fade', '0.005']
    run(['sox', raw, '-r', str(RATE), '-c', '1', '-b', '16', out16] + trim +
        ['rate', str(RATE), 'norm', options.get('level', str(DEFAULT_LEVEL))])


def listed_sounds(path):
    """The sound names of the WAVE lines of a resource list, in order."""
    names = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            words = shlex.split(line, comments=True)
            if not words or words[0] != 'WAVE':
                continue
            if len(words) != 3 or not words[2].endswith('.wav') or '/' in words[2]:
                raise RecipeError('%s:%d: expected WAVE ID NAME.wav' % (path, number))
            if words[2][:-4] not in names:
                names.append(words[2][:-4])
    return names


def make_one(recipes, name, out16, out8):
    kind, args = find_recipe(recipes, name)
    with tempfile.TemporaryDirectory(dir=os.path.dirname(out16)) as work:
        wide, narrow = os.path.join(work, 'wide.wav'), os.path.join(work, 'narrow.wav')
        make(kind, args, wide, work)
        run(['sox', wide, '-b', '8', narrow])
        os.replace(wide, out16)
        os.replace(narrow, out8)


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: make-sound.py RECIPES LIST FOLDER')
    recipes_path, list_path, folder = sys.argv[1:]
    wide, narrow = os.path.join(folder, 'main'), os.path.join(folder, 'small')
    try:
        recipes = read_recipes(recipes_path)
        names = listed_sounds(list_path)
        for d in (wide, narrow):
            os.makedirs(d, exist_ok=True)
        # One process makes every sound: starting the interpreter costs more than a sound.
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
            jobs = {n: pool.submit(make_one, recipes, n, os.path.join(wide, n + '.wav'),
                                   os.path.join(narrow, n + '.wav')) for n in names}
        failed = []
        for n, job in jobs.items():
            if job.exception():
                failed.append('%s: %s' % (n, job.exception()))
        if failed:
            raise RecipeError('\n'.join(failed))
        # The list goes beside each set of sounds, which it names by bare file name.
        for d in (wide, narrow):
            shutil.copyfile(list_path, os.path.join(d, os.path.basename(list_path)))
    except (RecipeError, OSError) as e:
        sys.exit('make-sound: %s' % e)


if __name__ == '__main__':
    main()
