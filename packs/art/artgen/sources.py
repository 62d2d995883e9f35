"""Writing a generator's files, or checking that the committed ones are what it writes."""
import os
import sys


def run(root, folders, outputs, usage, name):
    """The command line of a generator: no argument writes every (path under root, text) that
    outputs() gives and removes the other files of the generated folders; --check writes nothing
    and fails when a file would change. name is root as the message shows it."""
    check = sys.argv[1:] == ['--check']
    if sys.argv[1:] not in ([], ['--check']):
        sys.exit(usage)
    files = outputs()
    wanted = {path for path, _ in files}
    stale = []
    for folder in folders:
        where = os.path.join(root, folder)
        for entry in sorted(os.listdir(where)) if os.path.isdir(where) else []:
            path = '%s/%s' % (folder, entry)
            if path not in wanted:
                stale.append(path)
    differ = []
    for path, text in files:
        full = os.path.join(root, path)
        old = open(full, encoding='utf-8').read() if os.path.exists(full) else None
        if old == text:
            continue
        differ.append(path)
        if not check:
            os.makedirs(os.path.dirname(full) or root, exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
    if check:
        if differ or stale:
            sys.exit('%s is not what generate.py writes: run %s/generate.py\n'
                     '  differ: %s\n  not generated: %s' % (name, name, ' '.join(differ) or '-',
                                                            ' '.join(stale) or '-'))
        return
    for path in stale:
        os.remove(os.path.join(root, path))
    print('wrote %d of %d files, removed %d' % (len(differ), len(files), len(stale)))
