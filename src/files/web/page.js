// The player of a puzzle exported by Tessaro. Everything it needs is in this
// page: the puzzle is the JSON block "puzzle", the solver's progress goes to
// the browser's local storage under the puzzle's id. Texts of the puzzle
// (title, clues, notes) are only ever inserted as text, never as markup.
"use strict";
(function () {
  var P = JSON.parse(document.getElementById("puzzle").textContent);
  var T = P.texts;
  var R = P.rows, C = P.cols, N = R * C;
  var kind = P.kind; // "crossword", "cipher", "wordsearch", "sudoku"
  var hidden = !!P.hiddenBlocks;
  var multi = P.multi || 1; // letters a cell takes: 1, 2, 3, or -1 for a syllable
  var shape = P.shape; // '.' white, '#' black, '_' outside the shape
  var words = kind === "crossword" || kind === "cipher"; // played by slots

  // The answers are mixed and Base64-encoded so that they do not read as
  // text in the page's source. This is no secrecy: the page must check.
  function decode(text) {
    if (!text) return null;
    var bin = atob(text), bytes = new Uint8Array(bin.length);
    for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i) ^ ((i * 31 + 101) & 255);
    return JSON.parse(new TextDecoder().decode(bytes))[0];
  }
  var answers = decode(P.answers);
  var keyText = decode(P.key);

  function fmt(text) {
    var values = Array.prototype.slice.call(arguments, 1), k = 0;
    return text.replace(/%/g, function () { return k < values.length ? String(values[k++]) : "%"; });
  }
  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined && text !== null) e.textContent = text;
    return e;
  }
  function esc(text) {
    return String(text).replace(/[&<>"']/g, function (c) {
      return { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" }[c];
    });
  }

  // ---- state ---------------------------------------------------------------
  var fill = new Array(N).fill("");
  var blackMark = new Array(N).fill(false); // squares the solver placed (hidden blocks)
  var wrong = new Array(N).fill(false);
  var revealed = new Array(N).fill(false);
  var found = []; // word search: {w: word index, cells: [...]}
  var seconds = 0, solved = false;
  var cur = -1, dir = "across";
  var givenSet = {};
  (P.givens || []).forEach(function (i) { givenSet[i] = true; });

  var storeKey = "tessaro-web:" + P.id;
  function save() {
    try {
      localStorage.setItem(storeKey, JSON.stringify({
        fill: fill, black: blackMark, wrong: wrong, revealed: revealed,
        found: found.map(function (f) { return [f.w, f.cells[0], f.cells[f.cells.length - 1]]; }),
        time: seconds, solved: solved
      }));
    } catch (e) { /* storage refused (private window, full): play on without it */ }
  }
  function load() {
    var s = null;
    try { s = JSON.parse(localStorage.getItem(storeKey) || "null"); } catch (e) { s = null; }
    if (!s || !Array.isArray(s.fill) || s.fill.length !== N) return false;
    for (var i = 0; i < N; i++) {
      fill[i] = typeof s.fill[i] === "string" ? s.fill[i].slice(0, 8) : "";
      blackMark[i] = hidden && !!(s.black && s.black[i]);
      wrong[i] = !!(s.wrong && s.wrong[i]);
      revealed[i] = !!(s.revealed && s.revealed[i]);
    }
    (s.found || []).forEach(function (f) {
      if (Array.isArray(f) && P.words && P.words[f[0]]) {
        var cells = lineCells(f[1], f[2]);
        if (cells) found.push({ w: f[0], cells: cells });
      }
    });
    seconds = Number(s.time) || 0;
    solved = !!s.solved;
    return true;
  }

  // ---- geometry ------------------------------------------------------------
  function rowOf(i) { return Math.floor(i / C); }
  function colOf(i) { return i % C; }
  function isVoid(i) { return shape[i] === "_"; }
  function isBlock(i) { return shape[i] === "#" || isVoid(i) || blackMark[i]; }
  function isCell(i) { return shape[i] === "." || (hidden && !isVoid(i)); }
  function step(d) { return d === "across" ? 1 : C; }
  function inLine(i, j, d) { return j >= 0 && j < N && (d === "down" || rowOf(i) === rowOf(j)); }

  // The run of open cells through i in direction d (the word of a crossword).
  function run(i, d) {
    if (i < 0 || isBlock(i)) return [i];
    var s = step(d), a = i, b = i;
    while (inLine(a, a - s, d) && !isBlock(a - s)) a -= s;
    while (inLine(b, b + s, d) && !isBlock(b + s)) b += s;
    var out = [];
    for (var k = a; k <= b; k += s) out.push(k);
    return out;
  }

  // The cells of a straight stroke from a to b, or null.
  function lineCells(a, b) {
    if (a < 0 || b < 0 || a >= N || b >= N) return null;
    var dr = rowOf(b) - rowOf(a), dc = colOf(b) - colOf(a);
    if (dr !== 0 && dc !== 0 && Math.abs(dr) !== Math.abs(dc)) return null;
    var n = Math.max(Math.abs(dr), Math.abs(dc)) + 1, sr = Math.sign(dr), sc = Math.sign(dc), out = [];
    for (var k = 0; k < n; k++) out.push((rowOf(a) + k * sr) * C + colOf(a) + k * sc);
    return out;
  }

  // ---- clue lists ------------------------------------------------------------
  var lists = { across: P.across || [], down: P.down || [] };
  var entryOf = { across: new Array(N).fill(-1), down: new Array(N).fill(-1) };
  ["across", "down"].forEach(function (d) {
    lists[d].forEach(function (e, k) {
      e.cells.forEach(function (i) { if (entryOf[d][i] < 0) entryOf[d][i] = k; });
    });
  });
  function entryAt(i, d) { return i >= 0 ? entryOf[d][i] : -1; }

  // ---- the page --------------------------------------------------------------
  var app = document.getElementById("app");
  app.className = kind + (multi !== 1 ? " multi" : "");
  var header = el("header");
  header.appendChild(el("h1", null, P.title || P.variant));
  if (P.author) header.appendChild(el("p", "author", P.author));
  if (P.notes && kind !== "wordsearch") header.appendChild(el("p", "notes", P.notes));
  app.appendChild(header);

  var toolbar = el("div", "toolbar");
  toolbar.setAttribute("role", "toolbar");
  function group(label, actions) {
    var g = el("div", "group");
    if (label) g.appendChild(el("span", "label", label));
    actions.forEach(function (a) {
      var b = el("button", null, a[0]);
      b.type = "button";
      b.setAttribute("data-action", a[1]);
      if (a[2]) b.setAttribute("aria-label", a[2]);
      g.appendChild(b);
    });
    toolbar.appendChild(g);
    return g;
  }
  if (kind === "wordsearch") {
    group(null, [[T.reveal, "reveal-grid", T.reveal + " " + T.grid], [T.clearAll, "clear"]]);
  } else {
    var scopes = kind === "sudoku" ? [[T.cellScope, "letter"], [T.rowScope, "word"], [T.grid, "grid"]]
      : [[T.letter, "letter"], [T.word, "word"], [T.grid, "grid"]];
    group(T.check, scopes.map(function (s) { return [s[0], "check-" + s[1], T.check + " " + s[0]]; }));
    group(T.reveal, scopes.map(function (s) { return [s[0], "reveal-" + s[1], T.reveal + " " + s[0]]; }));
    var tools = [[T.clearAll, "clear"]];
    if (hidden) tools.unshift([T.blackSquare, "black"]);
    group(null, tools);
  }
  var timer = el("span", "timer");
  timer.setAttribute("aria-label", T.time);
  toolbar.appendChild(timer);
  app.appendChild(toolbar);

  var status = el("div", "status");
  status.setAttribute("role", "status");
  status.setAttribute("aria-live", "polite");
  app.appendChild(status);

  var play = el("div", "play");
  var board = el("div", "board");
  var current = el("div", "current");
  current.setAttribute("aria-hidden", "true");
  board.appendChild(current);
  var wrap = el("div", "gridwrap");
  var grid = el("div", "grid" + (shape.indexOf("_") >= 0 ? " shaped" : ""));
  grid.setAttribute("role", "grid");
  grid.setAttribute("aria-label", T.gridLabel);
  wrap.style.setProperty("--cols", C);
  wrap.style.setProperty("--wr", P.cellWidth || 1);
  sizeGrid();

  // The cells in one piece of markup: numbers and labels are the program's,
  // escaped all the same; letters are set as text afterwards.
  var box = P.box || 0;
  var html = [];
  for (var r = 0; r < R; r++) {
    html.push('<div class="row" role="row">');
    for (var c = 0; c < C; c++) {
      var i = r * C + c, cls = "c";
      if (shape[i] === "#") cls += " b";
      else if (isVoid(i)) cls += " v";
      if (givenSet[i] && kind === "sudoku") cls += " g";
      if (box && c > 0 && c % box === 0) cls += " bl";
      if (box && r > 0 && r % box === 0) cls += " bt";
      var num = P.numbers && P.numbers[i] ? '<span class="n">' + esc(P.numbers[i]) + "</span>" : "";
      var text = kind === "wordsearch" ? esc(P.letters[i] || "") : "";
      html.push('<div class="' + cls + '" id="c' + i + '" data-i="' + i + '" role="gridcell" aria-label="' +
                esc(baseLabel(i)) + '">' + num + '<span class="l">' + text + "</span></div>");
    }
    html.push("</div>");
  }
  grid.innerHTML = html.join("");
  var cells = Array.prototype.slice.call(grid.querySelectorAll(".c")), letters = new Array(N);
  for (var j = 0; j < N; j++) letters[j] = cells[j].lastChild;
  wrap.appendChild(grid);

  if (P.picture && P.picture.src.indexOf("data:image/") === 0) {
    var img = el("img", "picture");
    img.alt = "";
    img.src = P.picture.src;
    img.style.setProperty("--pl", Number(P.picture.left) || 0);
    img.style.setProperty("--pt", Number(P.picture.top) || 0);
    img.style.setProperty("--pw", Number(P.picture.width) || 0);
    img.style.setProperty("--ph", Number(P.picture.height) || 0);
    wrap.appendChild(img);
  }

  // The keyboard of the grid: one input, kept over the current cell, so that
  // a tap on a phone brings up its keyboard and a screen reader follows.
  var keys = el("input", "keys");
  keys.type = "text";
  keys.autocomplete = "off";
  keys.setAttribute("autocapitalize", "characters");
  keys.setAttribute("autocorrect", "off");
  keys.spellcheck = false;
  keys.setAttribute("aria-describedby", "hint");
  wrap.appendChild(keys);
  board.appendChild(wrap);

  var hint = el("p", "hint");
  hint.id = "hint";
  hint.textContent = kind === "wordsearch" ? T.dragHint : kind === "sudoku" ? T.sudokuHint
    : (kind === "cipher" ? T.cipherRule + " " : "") + T.keyboardHint + (hidden ? " " + T.blackHint : "");
  board.appendChild(hint);
  play.appendChild(board);

  var clues = el("div", "clues");
  var listItems = { across: [], down: [] };
  var wordItems = [];
  function clueSection(d, title) {
    var sec = el("section");
    var h = el("h2", null, title);
    h.id = "h-" + d;
    sec.appendChild(h);
    var ol = el("ol");
    ol.setAttribute("aria-labelledby", h.id);
    lists[d].forEach(function (e, k) {
      var li = el("li");
      li.appendChild(el("span", "num", e.n));
      li.appendChild(el("span", "text", e.clue || ""));
      li.tabIndex = 0;
      li.setAttribute("data-entry", d + " " + k);
      listItems[d].push(li);
      ol.appendChild(li);
    });
    sec.appendChild(ol);
    clues.appendChild(sec);
  }
  // One listener for every clue: a click or Enter takes the cursor to it.
  function clueEvent(ev) {
    if (ev.type === "keydown" && ev.key !== "Enter" && ev.key !== " ") return;
    var li = ev.target.closest ? ev.target.closest("li[data-entry]") : null;
    if (!li) return;
    ev.preventDefault();
    var at = li.getAttribute("data-entry").split(" ");
    goEntry(at[0], Number(at[1]));
  }
  clues.addEventListener("click", clueEvent);
  clues.addEventListener("keydown", clueEvent);
  // The lists are written once the grid stands drawn: a large puzzle's
  // thousand clues would otherwise hold back its first picture.
  function buildLists() {
    if (kind === "crossword" && P.oneList) {
      // one list whose clues serve the row and the column of the same number
      clueSection("across", T.clues);
      listItems.down = listItems.across;
    } else if (kind === "crossword") {
      clueSection("across", T.across);
      clueSection("down", T.down);
    }
    paintClues(true);
  }
  if (kind === "wordsearch") {
    var sec = el("section");
    sec.appendChild(el("h2", null, T.wordsToFind));
    var ol = el("ol");
    P.words.forEach(function (w) {
      var li = el("li", null, w.text);
      wordItems.push(li);
      ol.appendChild(li);
    });
    sec.appendChild(ol);
    clues.appendChild(sec);
  }
  play.appendChild(clues);
  app.appendChild(play);
  app.appendChild(el("footer", null, T.madeWith));

  // ---- labels ------------------------------------------------------------------
  function baseLabel(i) {
    var where = fmt(T.cellAt, rowOf(i) + 1, colOf(i) + 1);
    if (kind === "crossword" && !hidden) {
      var d = entryOf.across[i] >= 0 ? "across" : entryOf.down[i] >= 0 ? "down" : null;
      if (d) return slotLabel(i, d);
    }
    if (shape[i] === "#") return where + ", " + T.blackLabel;
    if (kind === "cipher" && P.numbers[i]) return where + ", " + P.numbers[i];
    return where;
  }
  function slotLabel(i, d) {
    var k = entryAt(i, d);
    if (k < 0) return fmt(T.cellAt, rowOf(i) + 1, colOf(i) + 1);
    var e = lists[d][k], pos = e.cells.indexOf(i);
    return fmt(d === "across" ? T.acrossAt : T.downAt, e.n, pos + 1, e.cells.length);
  }
  function fullLabel(i) {
    var label = kind === "crossword" ? slotLabel(i, dir) : baseLabel(i);
    if (kind === "crossword" && !hidden && entryAt(i, dir) >= 0 && lists[dir][entryAt(i, dir)].clue)
      label += ". " + lists[dir][entryAt(i, dir)].clue;
    if (kind === "wordsearch") label += ": " + (P.letters[i] || "");
    else if (blackMark[i]) label += ": " + T.blackLabel;
    else label += ": " + (fill[i] || T.empty) + (wrong[i] ? ", " + T.wrong : "");
    return label;
  }

  // ---- drawing -----------------------------------------------------------------
  // Cell sizes from the window alone: reading them while the grid is still
  // out of the page, and placing the input by arithmetic, spares the browser
  // laying out thousands of cells more than once before the first picture.
  var cellW, cellH;
  function sizeGrid() {
    var wide = window.innerWidth > 760;
    var room = wide ? Math.min(window.innerWidth * 0.58, 720) : document.documentElement.clientWidth - 20;
    var ratio = P.cellWidth || 1;
    var ch = Math.floor((room - 4) / (C * ratio) - 1);
    if (wide) {
      ch = Math.min(ch, Math.floor((window.innerHeight - 220) / R - 1));
      // A large grid keeps readable numbers: it takes the window's width
      // (the lists go beside or below it) and scrolls down.
      if (ch < 16) ch = Math.min(16, Math.floor((window.innerWidth - 40) / (C * ratio) - 1));
    }
    ch = Math.max(6, Math.min(44, ch));
    cellH = ch;
    cellW = Math.floor(ch * ratio);
    wrap.style.setProperty("--ch", cellH + "px");
    wrap.style.setProperty("--cw", cellW + "px");
  }
  function paintCell(i) {
    var e = cells[i];
    if (kind === "wordsearch") letters[i].textContent = P.letters[i] || "";
    else letters[i].textContent = blackMark[i] ? "" : fill[i];
    e.classList.toggle("sb", blackMark[i]);
    e.classList.toggle("x", wrong[i]);
    e.classList.toggle("r", revealed[i]);
  }
  var marked = [];
  function paintCursor(still) {
    marked.forEach(function (i) { cells[i].classList.remove("w", "cur"); });
    marked = [];
    if (cur < 0) return;
    if (kind !== "wordsearch") {
      run(cur, dir).forEach(function (i) { if (i !== cur) { cells[i].classList.add("w"); marked.push(i); } });
    }
    cells[cur].classList.add("cur");
    marked.push(cur);
    // the input follows the cell, so that the phone keeps it in view
    keys.style.left = 2 + colOf(cur) * (cellW + 1) + "px";
    keys.style.top = 2 + rowOf(cur) * (cellH + 1) + "px";
    keys.setAttribute("aria-label", fullLabel(cur));
    keys.setAttribute("aria-activedescendant", "c" + cur);
    paintClues(still);
  }
  var litItems = [];
  // still: the page is being drawn, the lists stand at their top.
  function paintClues(still) {
    litItems.forEach(function (li) { li.classList.remove("on", "cross"); });
    litItems = [];
    current.textContent = "";
    if (kind !== "crossword" || cur < 0) return;
    ["across", "down"].forEach(function (d) {
      var k = entryAt(cur, d);
      if (k < 0) return;
      if (d === dir) {
        var e = lists[d][k];
        current.textContent = fmt(d === "across" ? T.acrossShort : T.downShort, e.n) + " \u2014 " + (e.clue || "");
      }
      var li = listItems[d][k];
      if (!li) return; // the lists are not written yet
      li.classList.add(d === dir ? "on" : "cross");
      litItems.push(li);
      var ol = li.parentNode;
      if (d === dir && !still && ol.scrollHeight > ol.clientHeight) {
        var top = li.offsetTop - ol.offsetTop;
        if (top < ol.scrollTop || top > ol.scrollTop + ol.clientHeight - li.offsetHeight)
          ol.scrollTop = top - ol.clientHeight / 3;
      }
    });
  }
  function paintAll(still) {
    for (var i = 0; i < N; i++)
      if (!still || fill[i] || blackMark[i] || wrong[i] || revealed[i]) paintCell(i);
    found.forEach(paintFound);
    wordItems.forEach(function (li, k) {
      li.classList.toggle("done", found.some(function (f) { return f.w === k; }));
    });
    paintCursor(still);
  }
  function showTime() {
    var m = Math.floor(seconds / 60), s = seconds % 60;
    timer.textContent = T.time + " " + m + ":" + (s < 10 ? "0" : "") + s;
  }

  // ---- moving --------------------------------------------------------------------
  function select(i, d) {
    if (i < 0 || i >= N || isVoid(i) || (!hidden && shape[i] === "#")) return;
    if (d) dir = d;
    if (words && !hidden && run(i, dir).length < 2 && run(i, other(dir)).length > 1) dir = other(dir);
    cur = i;
    paintCursor();
  }
  function other(d) { return d === "across" ? "down" : "across"; }
  // The next cell a cursor may stand on from i, in steps of (dr, dc).
  function neighbour(i, dr, dc) {
    var r = rowOf(i), c = colOf(i);
    for (;;) {
      r += dr; c += dc;
      if (r < 0 || c < 0 || r >= R || c >= C) return -1;
      var j = r * C + c;
      if (hidden ? !isVoid(j) : isCell(j)) return j;
    }
  }
  function arrow(d, sign) {
    if (words && d !== dir && !hidden) {
      var k = run(cur, d);
      if (k.length > 1) { dir = d; paintCursor(); return; }
    }
    var j = neighbour(cur, d === "down" ? sign : 0, d === "across" ? sign : 0);
    if (j >= 0) select(j, words ? d : dir);
    if (stroke) { stroke.to = cur; paintStroke(); }
  }
  // After a letter: the next cell of the word (empty first when there is one).
  function advance() {
    if (kind === "sudoku" || kind === "wordsearch") return;
    var w = run(cur, dir), pos = w.indexOf(cur);
    for (var k = pos + 1; k < w.length; k++) if (!fill[w[k]]) { select(w[k]); return; }
    if (pos + 1 < w.length) select(w[pos + 1]);
  }
  function back() {
    var w = run(cur, dir), pos = w.indexOf(cur);
    if (pos > 0) select(w[pos - 1]);
  }
  // Tab and Shift+Tab: the next or previous clue, across then down.
  function nextEntry(delta) {
    if (kind === "sudoku") {
      for (var n = 1; n < N; n++) {
        var j = ((cur + delta * n) % N + N) % N;
        if (!givenSet[j] && !fill[j]) { select(j); return; }
      }
      return;
    }
    var order = [];
    ["across", "down"].forEach(function (d) {
      lists[d].forEach(function (e, k) { if (e.cells.length) order.push([d, k]); });
    });
    if (!order.length) {
      // no slots to go by: the start of the next row or column
      var line = dir === "across" ? rowOf(cur) : colOf(cur), count = dir === "across" ? R : C;
      line = ((line + delta) % count + count) % count;
      var start = dir === "across" ? line * C : line;
      select(isVoid(start) ? neighbour(start - step(dir), dir === "down" ? 1 : 0, dir === "across" ? 1 : 0) : start);
      return;
    }
    var at = 0, k0 = entryAt(cur, dir);
    for (var x = 0; x < order.length; x++) if (order[x][0] === dir && order[x][1] === k0) at = x;
    var next = order[((at + delta) % order.length + order.length) % order.length];
    goEntry(next[0], next[1]);
  }
  function goEntry(d, k) {
    var e = lists[d][k];
    if (!e || !e.cells.length) return;
    var target = e.cells[0];
    for (var x = 0; x < e.cells.length; x++) if (!fill[e.cells[x]] && !isBlock(e.cells[x])) { target = e.cells[x]; break; }
    dir = d;
    cur = target;
    paintCursor();
    keys.focus({ preventScroll: true });
  }

  // ---- typing --------------------------------------------------------------------
  function normal(ch) { return ch.toLocaleUpperCase(document.documentElement.lang || undefined); }
  function setCell(i, text) {
    if (kind === "cipher" && P.numbers[i]) {
      for (var j = 0; j < N; j++) if (P.numbers[j] === P.numbers[i]) { fill[j] = text; wrong[j] = false; paintCell(j); }
    } else {
      fill[i] = text;
      wrong[i] = false;
      paintCell(i);
    }
  }
  function typeChar(ch) {
    if (cur < 0 || kind === "wordsearch") return;
    if (hidden && (ch === "." || ch === "*")) { toggleBlack(); return; }
    if (kind === "sudoku") {
      ch = normal(ch);
      if (givenSet[cur] || P.symbols.indexOf(ch) < 0 || ch.length !== 1) return;
      setCell(cur, ch);
      changed();
      return;
    }
    if (!/^[\p{L}\p{N}]$/u.test(ch)) {
      if (ch === " " && multi !== 1) { advanceAfterCell(); }
      return;
    }
    ch = normal(ch);
    if (blackMark[cur]) { blackMark[cur] = false; }
    if (multi === 1) {
      setCell(cur, ch);
      changed();
      advance();
    } else {
      var old = fill[cur], limit = multi > 0 ? multi : 6;
      var text = old.length >= limit ? ch : old + ch;
      setCell(cur, text);
      changed();
      if (multi > 0 && text.length >= multi) advance();
    }
  }
  function advanceAfterCell() {
    var w = run(cur, dir), pos = w.indexOf(cur);
    if (pos + 1 < w.length) select(w[pos + 1]);
  }
  function erase(moveBack) {
    if (cur < 0 || kind === "wordsearch") return;
    if (kind === "sudoku" && givenSet[cur]) { if (moveBack) back(); return; } // a given stays
    if (blackMark[cur]) { blackMark[cur] = false; paintCell(cur); changed(); return; }
    if (fill[cur]) {
      setCell(cur, multi !== 1 ? fill[cur].slice(0, -1) : "");
    } else if (moveBack) {
      back();
      if (fill[cur] && !(kind === "sudoku" && givenSet[cur])) setCell(cur, multi !== 1 ? fill[cur].slice(0, -1) : "");
    }
    changed();
  }
  function toggleBlack() {
    if (!hidden || cur < 0) return;
    blackMark[cur] = !blackMark[cur];
    if (blackMark[cur]) fill[cur] = "";
    wrong[cur] = false;
    paintCell(cur);
    changed();
    paintCursor();
  }

  keys.addEventListener("keydown", function (ev) {
    if (ev.ctrlKey || ev.metaKey || ev.altKey) return;
    var k = ev.key, handled = true;
    if (kind === "wordsearch" && (k === "Enter" || k === " ")) strokeKey();
    else if (k === "ArrowLeft") arrow("across", -1);
    else if (k === "ArrowRight") arrow("across", 1);
    else if (k === "ArrowUp") arrow("down", -1);
    else if (k === "ArrowDown") arrow("down", 1);
    else if (k === "Tab") nextEntry(ev.shiftKey ? -1 : 1);
    else if (k === "Backspace") erase(true);
    else if (k === "Delete") erase(false);
    else if (k === "Enter") { if (words) { dir = other(dir); select(cur); } }
    else if (k === "Escape") { keys.blur(); clues.setAttribute("tabindex", "-1"); clues.focus(); }
    else if (k.length === 1 || /^.$/u.test(k)) typeChar(k);
    else handled = false;
    if (handled) ev.preventDefault();
  });
  // Phones often type through the input without key events of their own.
  keys.addEventListener("input", function () {
    var text = keys.value;
    keys.value = "";
    Array.from(text).forEach(typeChar);
  });
  keys.addEventListener("focus", function () { if (cur < 0) select(firstCell()); else paintCursor(); });

  function firstCell() {
    if (kind === "crossword" && lists.across.length && lists.across[0].cells.length) return lists.across[0].cells[0];
    for (var i = 0; i < N; i++) if (hidden ? !isVoid(i) : isCell(i) && !(kind === "sudoku" && givenSet[i])) return i;
    return 0;
  }

  // ---- the mouse and the finger -------------------------------------------------------
  function cellAt(x, y) {
    var t = document.elementFromPoint(x, y);
    var c = t && t.closest ? t.closest(".c") : null;
    return c && grid.contains(c) ? Number(c.getAttribute("data-i")) : -1;
  }
  var stroke = null; // word search: {from, to}
  grid.addEventListener("pointerdown", function (ev) {
    var i = cellAt(ev.clientX, ev.clientY);
    if (i < 0) return;
    if (kind === "wordsearch") {
      ev.preventDefault();
      stroke = { from: i, to: i };
      try { grid.setPointerCapture(ev.pointerId); } catch (e) { /* not captured: moves still arrive */ }
      cur = i;
      paintCursor();
      paintStroke();
      return;
    }
    if (i === cur && words) { dir = other(dir); select(i); }
    else select(i);
    ev.preventDefault();
    keys.focus({ preventScroll: true });
  });
  // Some phones give the keyboard only to a focus asked for in a click.
  grid.addEventListener("click", function () {
    if (kind !== "wordsearch" && cur >= 0) keys.focus({ preventScroll: true });
  });
  grid.addEventListener("pointermove", function (ev) {
    if (!stroke) return;
    var i = cellAt(ev.clientX, ev.clientY);
    if (i >= 0 && i !== stroke.to) { stroke.to = i; paintStroke(); }
  });
  function endStroke() {
    if (!stroke) return;
    var s = stroke;
    stroke = null;
    paintStroke();
    markWord(lineCells(s.from, s.to));
    keys.focus({ preventScroll: true });
  }
  grid.addEventListener("pointerup", endStroke);
  grid.addEventListener("pointercancel", function () { stroke = null; paintStroke(); });
  // The keyboard's stroke: Enter on the first letter, Enter on the last.
  function strokeKey() {
    if (!stroke) { stroke = { from: cur, to: cur }; paintStroke(); return; }
    stroke.to = cur;
    endStroke();
  }
  var strokeCells = [];
  function paintStroke() {
    strokeCells.forEach(function (i) { cells[i].classList.remove("sel"); });
    strokeCells = [];
    if (!stroke) return;
    strokeCells = lineCells(stroke.from, stroke.to) || [stroke.from];
    strokeCells.forEach(function (i) { cells[i].classList.add("sel"); });
  }

  // ---- word search ---------------------------------------------------------------
  function markWord(line) {
    if (!line || line.length < 3) return false;
    var text = line.map(function (i) { return P.letters[i] || ""; }).join("");
    var back = Array.from(text).reverse().join("");
    for (var k = 0; k < P.words.length; k++) {
      var w = P.words[k].match;
      if ((w === text || w === back) && !found.some(function (f) { return f.w === k; })) {
        found.push({ w: k, cells: line });
        paintFound(found[found.length - 1], found.length - 1);
        wordItems[k].classList.add("done");
        changed();
        return true;
      }
    }
    return false;
  }
  // A found word in the colour of its turn, so that neighbours stand apart.
  function paintFound(f, n) {
    f.cells.forEach(function (i) {
      for (var k = 0; k < 5; k++) cells[i].classList.remove("f" + k);
      cells[i].classList.add("f", "f" + (n % 5));
    });
  }
  // Where a word lies in the grid, in any of the eight directions.
  function findWord(w) {
    var dirs = [[0, 1], [1, 0], [1, 1], [1, -1], [0, -1], [-1, 0], [-1, -1], [-1, 1]];
    for (var i = 0; i < N; i++) {
      for (var d = 0; d < 8; d++) {
        var r = rowOf(i), c = colOf(i), out = [], ok = true;
        for (var k = 0; k < w.length; k++) {
          var rr = r + dirs[d][0] * k, cc = c + dirs[d][1] * k;
          if (rr < 0 || cc < 0 || rr >= R || cc >= C || (P.letters[rr * C + cc] || "") !== w[k]) { ok = false; break; }
          out.push(rr * C + cc);
        }
        if (ok) return out;
      }
    }
    return null;
  }

  // ---- checks ------------------------------------------------------------------------
  function scope(which) {
    if (cur < 0) cur = firstCell();
    if (which === "letter") return [cur];
    if (which === "word") return run(cur, dir).filter(function (i) { return !isVoid(i); });
    var all = [];
    for (var i = 0; i < N; i++) if (hidden ? !isVoid(i) : isCell(i)) all.push(i);
    return all;
  }
  function isRight(i) {
    if (answers[i] === "#") return blackMark[i];
    return !blackMark[i] && normal(fill[i]) === answers[i];
  }
  function check(which) {
    var bad = 0;
    scope(which).forEach(function (i) {
      var w = blackMark[i] ? answers[i] !== "#" : fill[i] !== "" && !isRight(i);
      wrong[i] = w;
      if (w) bad++;
      paintCell(i);
    });
    if (!solved) say(bad ? fmt(T.mistakes, bad) : T.noMistakes);
    save();
    paintCursor();
  }
  function reveal(which) {
    if (kind === "wordsearch") {
      P.words.forEach(function (w) { var line = findWord(w.match); if (line) markWord(line); });
      return;
    }
    scope(which).forEach(function (i) {
      if (kind === "sudoku" && givenSet[i]) return;
      if (isRight(i)) return;
      if (answers[i] === "#") { blackMark[i] = true; fill[i] = ""; }
      else { blackMark[i] = false; fill[i] = answers[i]; }
      wrong[i] = false;
      revealed[i] = true;
      paintCell(i);
    });
    changed();
    paintCursor();
  }
  function clearAll() {
    for (var i = 0; i < N; i++) {
      fill[i] = ""; blackMark[i] = false; wrong[i] = false; revealed[i] = false;
      cells[i].classList.remove("f", "f0", "f1", "f2", "f3", "f4");
    }
    found = [];
    seconds = 0;
    solved = false;
    applyGivens();
    status.className = "status";
    say("");
    paintAll();
    save();
  }
  function applyGivens() {
    if (kind === "sudoku") (P.givens || []).forEach(function (i) { fill[i] = answers[i]; });
    if (kind === "cipher") (P.givens || []).forEach(function (i) { setCell(i, answers[i]); });
  }
  function say(text) { status.textContent = text; }

  function isSolved() {
    if (kind === "wordsearch") return found.length === P.words.length && P.words.length > 0;
    for (var i = 0; i < N; i++) {
      if (isVoid(i) || (!hidden && shape[i] === "#")) continue;
      if (!isRight(i)) return false;
    }
    return true;
  }
  function changed() {
    if (!solved && isSolved()) {
      solved = true;
      showSolved();
    }
    save();
  }
  function showSolved() {
    status.className = "status solved";
    status.textContent = kind === "wordsearch" ? T.allFound : T.solved;
    if (kind === "wordsearch" && keyText) {
      var k = el("span", "keytext", T.key + ": " + keyText);
      status.appendChild(k);
    }
  }

  toolbar.addEventListener("click", function (ev) {
    var b = ev.target.closest("button");
    if (!b) return;
    var a = b.getAttribute("data-action");
    if (a === "clear") { if (window.confirm(T.confirmClear)) clearAll(); }
    else if (a === "black") toggleBlack();
    else if (a.indexOf("check-") === 0) check(a.slice(6));
    else if (a.indexOf("reveal-") === 0) reveal(a.slice(7));
    if (a !== "clear" && kind !== "wordsearch") keys.focus({ preventScroll: true });
  });

  // ---- start -----------------------------------------------------------------------
  if (!load()) applyGivens();
  // The first word stands selected, its clue shown, before any touch.
  if (kind !== "wordsearch") cur = firstCell();
  paintAll(true);
  showTime();
  if (solved) showSolved();
  window.addEventListener("resize", function () { sizeGrid(); paintCursor(); });
  setInterval(function () {
    if (solved || document.visibilityState !== "visible") return;
    seconds++;
    showTime();
    if (seconds % 5 === 0) save();
  }, 1000);
  window.addEventListener("pagehide", save);
  // When the grid stands drawn, for whoever measures the page.
  performance.mark("tessaro-grid-built");
  requestAnimationFrame(function () {
    setTimeout(function () {
      performance.mark("tessaro-grid-drawn");
      buildLists();
    }, 0);
  });
})();
