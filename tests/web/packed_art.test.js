// The page's packed assets (platform/web/pack-art.py) keep every picture as it is: each PNG decodes
// to the same pixels, at the same colour type and bit depth, as the generated one; every other asset
// is the same file; the asset list and the desktop's own files are left out.
//   node packed_art.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {PNG} = require('pngjs');

const webDir = path.resolve(process.argv[2]);
const packedDir = path.join(webDir, '..', 'platform', 'web', 'assets');
const assetDir = path.join(__dirname, '..', '..', 'assets');

function files(root, folder = '') {
  return fs.readdirSync(path.join(root, folder), {withFileTypes: true}).flatMap((entry) => {
    const relative = path.posix.join(folder, entry.name);
    return entry.isDirectory() ? files(root, relative) : [relative];
  });
}

const leftOut = (name) => name === 'MANIFEST' || name.startsWith('desktop/');
const generated = files(assetDir);
const packed = new Set(files(packedDir));
assert.deepStrictEqual([...packed].sort(), generated.filter((name) => !leftOut(name)).sort(),
                       'the packed assets are the generated ones less the asset list and the desktop files');

let before = 0, after = 0;
for (const name of packed) {
  const original = fs.readFileSync(path.join(assetDir, name));
  const shipped = fs.readFileSync(path.join(packedDir, name));
  before += original.length;
  after += shipped.length;
  if (!name.endsWith('.png')) {
    assert.ok(original.equals(shipped), name + ' is copied as it is');
    continue;
  }
  assert.ok(shipped.length <= original.length, name + ' is no larger');
  assert.ok(shipped.subarray(24, 26).equals(original.subarray(24, 26)), name + ' keeps its colour type and bit depth');
  const a = PNG.sync.read(original), b = PNG.sync.read(shipped);
  assert.strictEqual(b.width, a.width, name + ' width');
  assert.strictEqual(b.height, a.height, name + ' height');
  assert.ok(b.data.equals(a.data), name + ' keeps every pixel');
}
assert.ok(after < before, 'the packing made the assets smaller');
console.log('packed art: ' + packed.size + ' files, ' + after + ' bytes, ' + before + ' as generated, every pixel kept');
