// Times the npm reader on a list of tile ids (one a line), in the list's order: the directory
// walk getZxy makes (root, then leaves through the reader's own cache, findTile in each) or,
// with "tuiles", getZxy itself (the walk, the read and the decompression). The archive is
// opened (header and root read) before the clock starts. Prints one JSON object; the found
// count and the sum of the found entries' offsets (or of the tiles' sizes) let the caller
// check that it did the same work as its own reader.
//   node chrono_recherches.mjs ARCHIVE ID-LIST [recherches|tuiles]
import { findTile, PMTiles, tileIdToZxy } from "pmtiles";
import { lignes, SourceFichier } from "./source_fichier.mjs";

const [archive, liste, mode = "recherches"] = process.argv.slice(2);
if (!archive || !liste || !["recherches", "tuiles"].includes(mode)) {
  console.error("usage: node chrono_recherches.mjs ARCHIVE ID-LIST [recherches|tuiles]");
  process.exit(2);
}

const source = new SourceFichier(archive);
const pm = new PMTiles(source);
const entete = await pm.getHeader();
const ids = (await lignes(liste)).map(Number);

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

const resultat = { mode, n: ids.length, trouvees: 0, somme: 0 };
let ns;
if (mode === "recherches") {
  const debut = process.hrtime.bigint();
  for (const id of ids) {
    const e = await entree(id);
    if (e) {
      resultat.trouvees++;
      resultat.somme += e.offset;
    }
  }
  ns = process.hrtime.bigint() - debut;
} else {
  const zxy = ids.map(tileIdToZxy);
  const debut = process.hrtime.bigint();
  for (const [z, x, y] of zxy) {
    const r = await pm.getZxy(z, x, y);
    if (r) {
      resultat.trouvees++;
      resultat.somme += r.data.byteLength;
    }
  }
  ns = process.hrtime.bigint() - debut;
}
resultat.ns = Number(ns);

source.fermer();
process.stdout.write(JSON.stringify(resultat));
