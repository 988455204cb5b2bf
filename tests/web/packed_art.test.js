// The page's packed assets (platform/web/pack-art.py) keep every picture as it is: each one, shipped
// as a lossless WebP (decoded here by dwebp) or a PNG deflated again (then at the same colour type
// and bit depth), decodes to the same pixels as the generated PNG; the music, encoded again at a
// lower bit rate, decodes to exactly as many seconds as the generated one (its loop stays seamless);
// every other asset is the same file; the asset list and the desktop's own files are left out.
//   node packed_art.test.js WEB_DIR DESKTOP_QUIBO
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const os = require('os');
const {execFileSync} = require('child_process');
const {PNG} = require('pngjs');

// What a decoder wrote into a temporary file, as bytes.
function decoded(command, args, name) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'packed-art-'));
  execFileSync(command, args(path.join(work, name)));
  const bytes = fs.readFileSync(path.join(work, name));
  fs.rmSync(work, {recursive: true});
  return bytes;
}

// An MP3's length in seconds as lame decodes it (gapless, by its LAME header), from the WAV's header.
function seconds(file) {
  const wav = decoded('lame', (out) => ['--quiet', '--decode', file, out], 'music.wav');
  const data = wav.indexOf('data');
  return wav.readUInt32LE(data + 4) / wav.readUInt32LE(28);  // bytes of samples / bytes a second
}

// A WebP's pixels as RGBA, from dwebp's PAM output.
function decodeWebp(file) {
  const bytes = decoded('dwebp', (out) => ['-quiet', '-pam', file, '-o', out], 'picture.pam');
  const end = bytes.indexOf('ENDHDR\n');
  const header = bytes.subarray(0, end).toString();
  const field = (name) => Number(new RegExp(name + ' (\\d+)').exec(header)[1]);
  assert.strictEqual(field('DEPTH'), 4, file + ' decodes to RGBA');
  return {width: field('WIDTH'), height: field('HEIGHT'), data: bytes.subarray(end + 7)};
}

const webDir = path.resolve(process.argv[2]);
const packedDir = path.join(webDir, '..', 'platform', 'web', 'assets');
const assetDir = path.join(__dirname, '..', '..', 'assets');

function files(root, folder = '') {
  return fs.readdirSync(path.join(root, folder), {withFileTypes: true}).flatMap((entry) => {
    const relative = path.posix.join(folder, entry.name);
    return entry.isDirectory() ? files(root, relative) : [relative];
  });
}

const leftOut = (name) => name === 'MANIFEST' || name.startsWith('desktop/') || name.startsWith('web/');
const generated = files(assetDir);
const packed = new Set(files(packedDir));
assert.deepStrictEqual([...packed].sort(), generated.filter((name) => !leftOut(name)).sort(),
                       'the packed assets are the generated ones less the asset list and the desktop files');

let before = 0, after = 0, webps = 0;
for (const name of packed) {
  const original = fs.readFileSync(path.join(assetDir, name));
  const shipped = fs.readFileSync(path.join(packedDir, name));
  before += original.length;
  after += shipped.length;
  if (name.endsWith('.mp3')) {
    assert.ok(shipped.length < original.length, name + ' is smaller');
    assert.strictEqual(seconds(path.join(packedDir, name)), seconds(path.join(assetDir, name)), name + ' keeps its length');
    continue;
  }
  if (!name.endsWith('.png')) {
    assert.ok(original.equals(shipped), name + ' is copied as it is');
    continue;
  }
  assert.ok(shipped.length <= original.length, name + ' is no larger');
  const webp = shipped.subarray(0, 4).toString() === 'RIFF';
  if (webp) {
    webps++;
    assert.strictEqual(shipped.subarray(12, 16).toString(), 'VP8L', name + ' is a lossless WebP');
  } else {
    assert.ok(shipped.subarray(24, 26).equals(original.subarray(24, 26)), name + ' keeps its colour type and bit depth');
  }
  const a = PNG.sync.read(original), b = webp ? decodeWebp(path.join(packedDir, name)) : PNG.sync.read(shipped);
  assert.strictEqual(b.width, a.width, name + ' width');
  assert.strictEqual(b.height, a.height, name + ' height');
  assert.ok(b.data.equals(a.data), name + ' keeps every pixel');
}
assert.ok(after < before, 'the packing made the assets smaller');
assert.ok(webps > 0, 'some pictures are shipped as WebP');
console.log('packed art: ' + packed.size + ' files (' + webps + ' WebP), ' + after + ' bytes, ' + before +
            ' as generated, every pixel kept');
