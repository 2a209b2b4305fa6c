#!/usr/bin/env python3
"""Compiles every source of the build on its own, without the precompiled header, for syntax only.

The build compiles sources in batches with a precompiled header of the Qt basics; both hide a source
that leaves out an include it needs (an incomplete QStringList, std::size without <iterator>). Each
source here gets the flags of its target without the header, alone. A source is checked again only
when it, one of the project's headers it includes (directly or through others) or its flags changed
since it last passed: the record of what passed is kept in the build folder. A build folder without
a record (a fresh clone) checks the sources that the work on top of main changed (on main itself:
its last commit) and anything they include, and trusts the rest as they were checked when they
changed; MORVEL_CHECK_ALL_SOURCES=1 checks every source, as the sanitizer build compiles them.

Usage: check-sources-alone.py <build folder> [jobs]
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def flags_without_pch(command):
    """The compile command's flags for a syntax check: no precompiled header, no output, no source."""
    words = shlex.split(command)
    kept = []
    skip = False
    for i, word in enumerate(words):
        if skip:
            skip = False
            continue
        if word in ('-include', '-o', '-c') or (word == '-Xclang' and i + 1 < len(words) and 'pch' in words[i + 1]):
            skip = True
            continue
        if word in ('-Winvalid-pch', '-fpch-preprocess') or word.startswith('-O'):
            continue
        kept.append(word)
    return kept


def include_dirs(flags):
    dirs = []
    for i, word in enumerate(flags):
        if word.startswith('-I') and len(word) > 2:
            dirs.append(word[2:])
        elif word == '-I' and i + 1 < len(flags):
            dirs.append(flags[i + 1])
    return dirs


class Headers:
    """The project's headers a file reaches through its quoted includes, each read once."""

    def __init__(self, root):
        self.root = root
        self.includes = {}

    def direct(self, path):
        if path not in self.includes:
            try:
                with open(path, encoding='utf-8', errors='replace') as f:
                    self.includes[path] = INCLUDE.findall(f.read())
            except OSError:
                self.includes[path] = []
        return self.includes[path]

    def closure(self, source, dirs):
        seen = set()
        pending = [source]
        while pending:
            current = pending.pop()
            for name in self.direct(current):
                for folder in [os.path.dirname(current)] + dirs:
                    candidate = os.path.normpath(os.path.join(folder, name))
                    if os.path.isfile(candidate):
                        if candidate.startswith(self.root) and candidate not in seen:
                            seen.add(candidate)
                            pending.append(candidate)
                        break
        return sorted(seen)


def fingerprint(source, flags, headers, dirs):
    digest = hashlib.sha1(' '.join(flags).encode())
    for path in [source] + headers.closure(source, dirs):
        digest.update(path.encode())
        with open(path, 'rb') as f:
            digest.update(f.read())
    return digest.hexdigest()


def git_lines(root, *args):
    run = subprocess.run(['git', '-C', root] + list(args), capture_output=True, text=True)
    if run.returncode != 0:
        raise OSError(run.stderr)
    return [line for line in run.stdout.splitlines() if line]


def changed_files(root):
    """The files the work on top of main changed, with what is not committed; None without git."""
    try:
        head = git_lines(root, 'rev-parse', 'HEAD')[0]
        try:
            base = git_lines(root, 'merge-base', 'HEAD', 'main')[0]
        except OSError:
            base = head
        if base == head:
            base = git_lines(root, 'rev-parse', 'HEAD~1')[0]
        names = git_lines(root, 'diff', '--name-only', base) + git_lines(root, 'ls-files', '--others', '--exclude-standard')
    except (OSError, IndexError):
        return None
    return {os.path.normpath(os.path.join(root, name)) for name in names}


def sources_of(entry, build_dir):
    """The sources a compile command compiles: a batch's included sources, else its own file."""
    path = entry['file']
    if not os.path.isabs(path):
        path = os.path.join(entry['directory'], path)
    if '_autogen' in path or path.startswith(build_dir + os.sep) and '_batches' not in path:
        return []  # code Qt's tools generate
    if '_batches' in path:
        with open(path, encoding='utf-8') as f:
            names = INCLUDE.findall(f.read())
        src = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')  # batches name them from src/
        return [os.path.normpath(os.path.join(src, name)) for name in names]
    return [os.path.normpath(path)]


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build')
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else (os.cpu_count() or 2)
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')) + os.sep
    with open(os.path.join(build_dir, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    record_path = os.path.join(build_dir, 'sources-alone.json')
    try:
        with open(record_path, encoding='utf-8') as f:
            passed = json.load(f)
    except (OSError, ValueError):
        passed = {}

    everything = os.environ.get('MORVEL_CHECK_ALL_SOURCES') == '1'
    changed = None if passed or everything else changed_files(root)
    if everything:
        passed = {}
    headers = Headers(root)
    work = {}
    seen = set()  # a source of several targets (the tests' main) is checked with the first one's flags
    for entry in entries:
        flags = flags_without_pch(entry['command'])
        dirs = include_dirs(flags)
        for source in sources_of(entry, build_dir):
            if source in seen or not os.path.isfile(source):
                continue
            seen.add(source)
            stamp = fingerprint(source, flags, headers, dirs)
            if changed is not None and source not in changed and changed.isdisjoint(headers.closure(source, dirs)):
                passed[source] = stamp  # unchanged since it was checked where it last changed
            elif passed.get(source) != stamp:
                work[source] = (flags, stamp, entry['directory'])

    def check(source):
        flags, stamp, directory = work[source]
        run = subprocess.run(flags + ['-fsyntax-only', source], cwd=directory, capture_output=True, text=True)
        return source, stamp, run.returncode, run.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for source, stamp, code, errors in pool.map(check, sorted(work)):
            if code == 0:
                passed[source] = stamp
            else:
                passed.pop(source, None)
                failed.append(source)
                sys.stdout.write(errors)
    with open(record_path + '.new', 'w', encoding='utf-8') as f:
        json.dump(passed, f, indent=0, sort_keys=True)
    os.replace(record_path + '.new', record_path)
    print(f'{len(work)} of {len(passed) + len(failed)} sources checked alone without the precompiled header, '
          f'{len(failed)} failed')
    for source in failed:
        print(f'does not compile on its own: {os.path.relpath(source, root)}')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
