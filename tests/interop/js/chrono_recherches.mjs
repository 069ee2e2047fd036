// Times the npm reader on a list of tile ids (one a line): the directory walk getZxy makes
// (root, then leaves through the reader's own cache, findTile in each), and getZxy itself
// (the walk, the read and the decompression). Each is run once untimed to fill the caches as
// they would be in use, then timed. Prints one JSON object; the found count and the sum of
// the found entries' offsets let the caller check that it looked up the same entries.
//   node chrono_recherches.mjs ARCHIVE ID-LIST
import { findTile, PMTiles, tileIdToZxy } from "pmtiles";
import { lignes, SourceFichier } from "./source_fichier.mjs";

const [archive, liste] = process.argv.slice(2);
if (!archive || !liste) {
  console.error("usage: node chrono_recherches.mjs ARCHIVE ID-LIST");
  process.exit(2);
}

const source = new SourceFichier(archive);
const pm = new PMTiles(source);
const entete = await pm.getHeader();
const ids = (await lignes(liste)).map(Number);
const zxy = ids.map(tileIdToZxy);

async function entree(id) {
  let decalage = entete.rootDirectoryOffset;
  let longueur = entete.rootDirectoryLength;
  for (let profondeur = 0; profondeur <= 3; profondeur++) {
    const repertoire = await pm.cache.getDirectory(source, decalage, longueur, entete);
    const e = findTile(repertoire, id);
    if (!e) return null;
    if (e.runLength > 0) return e;
    decalage = entete.leafDirectoryOffset + e.offset;
    longueur = e.length;
  }
  throw new Error("directories nested too deep");
}

async function recherches() {
  let trouvees = 0;
  let sommeDecalages = 0;
  for (const id of ids) {
    const e = await entree(id);
    if (e) {
      trouvees++;
      sommeDecalages += e.offset;
    }
  }
  return { trouvees, sommeDecalages };
}

async function tuiles() {
  let octets = 0;
  for (const [z, x, y] of zxy) {
    const r = await pm.getZxy(z, x, y);
    if (r) octets += r.data.byteLength;
  }
  return octets;
}

await recherches();
let debut = process.hrtime.bigint();
const { trouvees, sommeDecalages } = await recherches();
const nsRecherches = Number(process.hrtime.bigint() - debut);

await tuiles();
debut = process.hrtime.bigint();
const octetsTuiles = await tuiles();
const nsTuiles = Number(process.hrtime.bigint() - debut);

source.fermer();
process.stdout.write(
  JSON.stringify({ recherches: ids.length, trouvees, sommeDecalages, nsRecherches, nsTuiles, octetsTuiles })
);
