# Turns a benchmark pattern ('#' black, '.' empty, letters placed) into the
# program's ".txt" exchange file, and into a Qxw deck (one line of cell
# numbers per slot, with placed letters as constraints); "words" lists the
# entries of three letters or more of a filled ".txt" file.
import sys

def read(path):
    return [l.rstrip('\n') for l in open(path) if l.strip()]

def to_txt(rows):
    lines = [''.join('.' if ch == '#' else (' ' if ch == '.' else ch.upper()) for ch in r) for r in rows]
    return ('\r\n'.join(lines) + '\r\n\r\nOrizzontali\r\n\r\nVerticali\r\n').encode('cp1252')

def slots(rows):
    n, m = len(rows), len(rows[0])
    out = []
    for r in range(n):
        c = 0
        while c < m:
            if rows[r][c] == '#':
                c += 1
                continue
            e = c
            while e + 1 < m and rows[r][e + 1] != '#':
                e += 1
            if e > c:
                out.append([(r, k) for k in range(c, e + 1)])
            c = e + 1
    for c in range(m):
        r = 0
        while r < n:
            if rows[r][c] == '#':
                r += 1
                continue
            e = r
            while e + 1 < n and rows[e + 1][c] != '#':
                e += 1
            if e > r:
                out.append([(k, c) for k in range(r, e + 1)])
            r = e + 1
    return out

def to_qxd(rows):
    m = len(rows[0])
    lines = []
    for s in slots(rows):
        cells = ' '.join('%d' % (r * m + c) for r, c in s)
        word = ''.join(rows[r][c] for r, c in s)
        if any(ch not in '#.' for ch in word):
            pattern = ''.join('?' if ch == '.' else ch.upper() for ch in word)
            cells += ' =' + pattern
        lines.append(cells)
    return '\n'.join(lines) + '\n'

def filled_words(path):
    # The entries of three letters or more of a filled ".txt" file.
    rows = []
    for line in open(path, encoding='cp1252'):
        line = line.rstrip('\r\n')
        if not line:
            break
        rows.append(line.replace('.', '#'))
    return [''.join(rows[r][c] for r, c in s) for s in slots(rows) if len(s) >= 3]

if __name__ == '__main__':
    kind, src, dst = sys.argv[1], sys.argv[2], sys.argv[3]
    if kind == 'words':
        open(dst, 'w').write(''.join(w + '\n' for w in filled_words(src)))
        sys.exit(0)
    rows = read(src)
    if kind == 'txt':
        open(dst, 'wb').write(to_txt(rows))
    else:
        open(dst, 'w').write(to_qxd(rows))
