// Compares our crossword boards with crossword-layout-generator on the same word sets.
//   cd bench/layout-compare && npm install --ignore-scripts && node compare.js [DATA_DIR]
// For every tenth classic level of each language it takes the level's target words, gives them to
// the npm package and measures both boards the same way: placed words, one connected grid, words that
// touch (runs of letters that are no word), crossings per word, filled-cell density of the bounding
// box and layout time. Our layout time comes from bench/GeneratorBench (BM_LayoutShippedWordSets),
// which lays out the same sample; here our boards are read from the shipped files.
'use strict';
const fs = require('fs');
const path = require('path');
const clg = require('crossword-layout-generator');

const dataDir = process.argv[2] || path.join(__dirname, '..', '..', 'data');
const LANGS = ['en', 'es', 'de', 'it'];
const STEP = 10;

function parseGrid(text) {
  const top = JSON.parse(text);
  const words = JSON.parse(top.dataWords).private_ad.map((s) => JSON.parse(s));
  // Our files: startX = line (row), startY = cell (column); vertical words advance in the line.
  return words.map((w) => ({ word: w.word, vertical: w.vertical, row: w.startX, col: w.startY }));
}

// Measures a board given as words with row, col and direction (any origin).
function measure(words, total) {
  const cells = new Map();
  const key = (r, c) => r + ',' + c;
  const owners = new Map();
  let conflicts = 0;
  words.forEach((w, i) => {
    const letters = Array.from(w.word);
    letters.forEach((ch, k) => {
      const r = w.row + (w.vertical ? k : 0);
      const c = w.col + (w.vertical ? 0 : k);
      const id = key(r, c);
      if (cells.has(id) && cells.get(id) !== ch) conflicts++;
      cells.set(id, ch);
      if (!owners.has(id)) owners.set(id, []);
      owners.get(id).push(i);
    });
  });
  // Connected: words linked through shared cells.
  const parent = words.map((_, i) => i);
  const find = (i) => (parent[i] === i ? i : (parent[i] = find(parent[i])));
  for (const list of owners.values()) for (let k = 1; k < list.length; k++) parent[find(list[k])] = find(list[0]);
  const groups = new Set(words.map((_, i) => find(i)));
  let crossings = 0;
  for (const list of owners.values()) if (list.length > 1) crossings++;
  let minR = Infinity, maxR = -Infinity, minC = Infinity, maxC = -Infinity;
  for (const id of cells.keys()) {
    const [r, c] = id.split(',').map(Number);
    minR = Math.min(minR, r); maxR = Math.max(maxR, r); minC = Math.min(minC, c); maxC = Math.max(maxC, c);
  }
  // Runs of two or more letters that are not exactly a placed word mean words touch.
  const wordRuns = new Set(words.map((w) => `${w.vertical ? 'v' : 'h'}:${w.row}:${w.col}:${Array.from(w.word).length}`));
  let touching = 0;
  for (const vertical of [false, true]) {
    const outerFrom = vertical ? minC : minR, outerTo = vertical ? maxC : maxR;
    const innerFrom = vertical ? minR : minC, innerTo = vertical ? maxR : maxC;
    for (let o = outerFrom; o <= outerTo; o++) {
      let i = innerFrom;
      while (i <= innerTo) {
        const at = (k) => cells.has(vertical ? key(k, o) : key(o, k));
        if (!at(i)) { i++; continue; }
        const start = i;
        while (i <= innerTo && at(i)) i++;
        const len = i - start;
        if (len < 2) continue;
        const r = vertical ? start : o, c = vertical ? o : start;
        if (!wordRuns.has(`${vertical ? 'v' : 'h'}:${r}:${c}:${len}`)) touching++;
      }
    }
  }
  const area = words.length ? (maxR - minR + 1) * (maxC - minC + 1) : 1;
  return {
    placed: words.length / total,
    connected: groups.size <= 1 && words.length > 0,
    touching: touching + conflicts,
    crossingsPerWord: words.length ? (2 * crossings) / words.length : 0,
    density: words.length ? cells.size / area : 0,
  };
}

function theirs(wordList) {
  const input = wordList.map((w) => ({ answer: w, clue: '' }));
  // The package prints its scoring to the console; silence it so that it neither floods the table
  // nor costs it time.
  const log = console.log;
  console.log = () => {};
  const t0 = process.hrtime.bigint();
  let layout;
  try {
    layout = clg.generateLayout(input);
  } finally {
    console.log = log;
  }
  const ms = Number(process.hrtime.bigint() - t0) / 1e6;
  const words = layout.result
    .filter((r) => r.orientation === 'across' || r.orientation === 'down')
    .map((r) => ({ word: r.answer, vertical: r.orientation === 'down', row: r.starty, col: r.startx }));
  return { ...measure(words, wordList.length), ms };
}

function average(list, field) {
  return list.reduce((s, x) => s + (typeof x[field] === 'boolean' ? (x[field] ? 1 : 0) : x[field]), 0) / list.length;
}

const rows = [];
for (const lang of LANGS) {
  const ours = [], other = [];
  for (let id = 0; id < 1700; id += STEP) {
    const file = path.join(dataDir, 'levels', lang, 'classic', `${id + 1}_Data`);
    if (!fs.existsSync(file)) continue;
    const words = parseGrid(fs.readFileSync(file, 'utf8'));
    ours.push(measure(words, words.length));
    other.push(theirs(words.map((w) => w.word)));
  }
  if (!ours.length) continue;
  for (const [name, list] of [['wordwheel', ours], ['crossword-layout-generator', other]]) {
    rows.push({
      lang, name, levels: list.length,
      placed: (100 * average(list, 'placed')).toFixed(1) + '%',
      connected: (100 * average(list, 'connected')).toFixed(1) + '%',
      touching: (100 * list.filter((x) => x.touching > 0).length / list.length).toFixed(1) + '%',
      crossings: average(list, 'crossingsPerWord').toFixed(2),
      density: average(list, 'density').toFixed(2),
      ms: list[0].ms === undefined ? 'see GeneratorBench' : average(list, 'ms').toFixed(3),
    });
  }
}
console.log('lang | layout | levels | words placed | connected | boards with touching words | crossings/word | density | ms/level');
console.log('---|---|---|---|---|---|---|---|---');
for (const r of rows) {
  console.log(`${r.lang} | ${r.name} | ${r.levels} | ${r.placed} | ${r.connected} | ${r.touching} | ${r.crossings} | ${r.density} | ${r.ms}`);
}
