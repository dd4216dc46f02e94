# Generates the grid patterns of the fill benchmark (run once; the patterns
# are kept in the repository). '#' black square, '.' empty cell, letters
# placed. Blacks are spread with central symmetry, never side by side, and
# no white cell is left without a word in both directions.
import random, sys

def make(n, blacks, seed, maxrun):
    rnd = random.Random(seed)
    for attempt in range(10000):
        g = [['.'] * n for _ in range(n)]
        placed = 0
        tries = 0
        while placed < blacks and tries < 5000:
            tries += 1
            r, c = rnd.randrange(n), rnd.randrange(n)
            r2, c2 = n - 1 - r, n - 1 - c
            if g[r][c] == '#':
                continue
            ok = True
            for (a, b) in ((r, c), (r2, c2)):
                for (dr, dc) in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                    x, y = a + dr, b + dc
                    if 0 <= x < n and 0 <= y < n and g[x][y] == '#' and (x, y) not in ((r, c), (r2, c2)):
                        ok = False
            if (r, c) != (r2, c2) and abs(r - r2) + abs(c - c2) == 1:
                ok = False
            if not ok:
                continue
            g[r][c] = '#'
            g[r2][c2] = '#'
            placed += 1 if (r, c) == (r2, c2) else 2
        if placed != blacks:
            continue
        if not good(g, n, maxrun):
            continue
        return g
    raise SystemExit('no pattern')

def runs(line):
    out, cur = [], 0
    for ch in line + ['#']:
        if ch == '#':
            if cur:
                out.append(cur)
            cur = 0
        else:
            cur += 1
    return out

def good(g, n, maxrun):
    for i in range(n):
        row = g[i]
        col = [g[r][i] for r in range(n)]
        if any(x > maxrun for x in runs(row) + runs(col)):
            return False
    for r in range(n):
        for c in range(n):
            if g[r][c] == '#':
                continue
            h = (c > 0 and g[r][c-1] != '#') or (c < n-1 and g[r][c+1] != '#')
            v = (r > 0 and g[r-1][c] != '#') or (r < n-1 and g[r+1][c] != '#')
            if not (h or v):
                return False
    return True

def show(g):
    return '\n'.join(''.join(r) for r in g) + '\n'

if __name__ == '__main__':
    n, blacks, seed, maxrun, out = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    open(out, 'w').write(show(make(n, blacks, seed, maxrun)))
