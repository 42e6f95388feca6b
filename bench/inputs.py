#!/usr/bin/env python3
"""Benchmark inputs, generated deterministically.

  inputs.py pair DIR     text.txt and binary.bin, 20 MB each (legacy ZIP and ARJ sections)
  inputs.py deflate DIR  mixed.bin (100 MB), text.txt (20 MB) and small.zip (1,000 members)

The text is made of pseudo-words; the binary mixes random bytes, structured
records, text and sparse blocks in pieces of 16 KB to 1 MB, so compressors
meet both incompressible and highly repetitive stretches.
"""
import os
import random
import struct
import sys
import zipfile


class Source:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        rng = self.rng
        self.words = [''.join(rng.choice('etaoinshrdlucmfwypvbgkjqxz')
                              for _ in range(rng.randint(2, 9))) for _ in range(4000)]

    def text(self, n):
        rng, lines, size = self.rng, [], 0
        while size < n:
            line = ' '.join(rng.choice(self.words) for _ in range(rng.randint(4, 14)))
            line = line.capitalize() + '.\n'
            lines.append(line)
            size += len(line)
        return ''.join(lines).encode()[:n]

    def records(self, n):
        rng, b = self.rng, bytearray()
        i = rng.randint(0, 1 << 20)
        while len(b) < n:
            b += struct.pack('<IIHHd', i, i * 7 + 3, i & 0xFFF, rng.randint(0, 300), i / 3.0)
            i += 1
        return bytes(b[:n])

    def sparse(self, n):
        rng, b = self.rng, bytearray(n)
        for _ in range(n // 512):
            b[rng.randrange(n)] = rng.randrange(256)
        return bytes(b)

    def mixed(self, path, total_size, weights):
        rng = self.rng
        kinds = [lambda n: rng.randbytes(n), self.records, self.text, self.sparse]
        with open(path, 'wb') as f:
            total = 0
            while total < total_size:
                n = rng.randint(16 << 10, 1 << 20)
                f.write(rng.choices(kinds, weights)[0](n))
                total += n


def pair(out):
    src = Source(20240607)
    src.mixed(os.path.join(out, 'binary.bin'), 20 * 1000 * 1000, [2, 4, 2, 2])
    with open(os.path.join(out, 'text.txt'), 'wb') as f:
        f.write(src.text(20 * 1000 * 1000))


def deflate(out):
    src = Source(20240601)
    src.mixed(os.path.join(out, 'mixed.bin'), 100 * 1000 * 1000, [3, 3, 3, 1])
    with open(os.path.join(out, 'text.txt'), 'wb') as f:
        f.write(src.text(20 * 1000 * 1000))
    with zipfile.ZipFile(os.path.join(out, 'small.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
        for i in range(1000):
            n = src.rng.randint(200, 12000)
            body = src.text(n) if i % 3 else src.records(n)
            z.writestr('dir%d/file%04d.dat' % (i % 10, i), body)


if __name__ == '__main__':
    mode, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    {'pair': pair, 'deflate': deflate}[mode](out)
