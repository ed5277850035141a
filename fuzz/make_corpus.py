#!/usr/bin/env python3
"""Writes seed inputs for fuzz_zip into the folder given: Deflate streams of every block kind
(first byte 0), small archives (first byte 1) and archives cut into three volumes (first byte 2,
then the two cut positions)."""
import io
import os
import random
import sys
import zipfile
import zlib


def deflate(data, level=6, strategy=zlib.Z_DEFAULT_STRATEGY):
    z = zlib.compressobj(level, zlib.DEFLATED, -15, 8, strategy)
    return z.compress(data) + z.flush()


def archive(files):
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w') as z:
        for name, data, method in files:
            z.writestr(zipfile.ZipInfo(name), data, compress_type=method)
    return out.getvalue()


def main(folder):
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(1)
    text = b' '.join(rng.choice([b'pion', b'dame', b'case', b'prise', b'coup']) for _ in range(800))
    noise = bytes(rng.randrange(256) for _ in range(3000))
    seeds = {
        'empty': b'\x03\x00',
        'stored': deflate(noise[:200], 0),
        'fixed': deflate(text[:300], 6, zlib.Z_FIXED),
        'dynamic': deflate(text, 9),
        'huffman': deflate(text + noise, 6, zlib.Z_HUFFMAN_ONLY),
        'rle': deflate(b'a' * 600 + text[:200], 6, zlib.Z_RLE),
    }
    n = 0
    for name, stream in seeds.items():
        with open(os.path.join(folder, 'inflate-' + name), 'wb') as f:
            f.write(b'\x00' + stream)
        n += 1
    S, D = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED
    zips = {
        'one': archive([('a.txt', text[:500], D)]),
        'mixed': archive([('a.txt', text[:400], D), ('b.bin', noise[:300], S),
                          ('empty', b'', D), ('sub/c.txt', text[:100], S)]),
    }
    for name, data in zips.items():
        with open(os.path.join(folder, 'zip-' + name), 'wb') as f:
            f.write(b'\x01' + data)
        with open(os.path.join(folder, 'volumes-' + name), 'wb') as f:
            f.write(b'\x02\x40\x80' + data)
        n += 2
    print('%d seeds in %s' % (n, folder))


if __name__ == '__main__':
    main(sys.argv[1])
