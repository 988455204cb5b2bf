// What the page has stored in IndexedDB, as the next tab will read it: a file of the data folder as
// the page keeps it (emscripten's IDBFS format: a database named after the folder, FILE_DATA keyed by
// path), the result rows of r.dat read with the sqlite3 program, and a wait for the page's writes.
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {sleep} = require('./game');

async function readStored(page, file) {
  return page.evaluate((key) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
      };
      get.onerror = () => reject(get.error);
    };
  }), file);
}

// The stored result rows, "room|state|score" a line.
async function storedResults(page) {
  const stored = await readStored(page, '/data/r.dat');
  if (!stored)
    return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quibo-stored-'));
  const file = path.join(dir, 'r.dat');
  fs.writeFileSync(file, Buffer.from(stored));
  const rows = spawnSync('sqlite3', [file, 'SELECT stage_no, stage_state, CAST(stage_score AS INTEGER) FROM result ORDER BY stage_no;'],
                         {encoding: 'utf8'});
  fs.rmSync(dir, {recursive: true, force: true});
  if (rows.status !== 0)
    throw new Error('sqlite3 cannot read the stored r.dat: ' + rows.stderr);
  return rows.stdout;
}

// Resolves once the page has stored more than `since` writes and has none on its way.
async function waitForSaves(page, since = 0) {
  for (let i = 0; i < 150; i++) {
    if (await page.evaluate((n) => Module.quiboSaves && !Module.quiboSaves.busy() && Module.quiboSaves.written > n, since))
      return;
    await sleep(100);
  }
  throw new Error('the saves were not written back to IndexedDB');
}

function savesWritten(page) {
  return page.evaluate(() => (Module.quiboSaves ? Module.quiboSaves.written : 0));
}

module.exports = {readStored, storedResults, waitForSaves, savesWritten};
