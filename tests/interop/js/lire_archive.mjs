// Reads an archive through the npm reader and prints, as one JSON object, its header, its
// metadata and, for each "z x y" line of the tile list (a file, or stdin for "-"), the SHA-256
// of the tile as getZxy returns it (decompressed) and its size, or null when it is absent.
//   node lire_archive.mjs ARCHIVE [TILE-LIST]
import { createHash } from "node:crypto";
import { PMTiles } from "pmtiles";
import { lignes, SourceFichier } from "./source_fichier.mjs";

const [archive, liste] = process.argv.slice(2);
if (!archive) {
  console.error("usage: node lire_archive.mjs ARCHIVE [TILE-LIST]");
  process.exit(2);
}

const source = new SourceFichier(archive);
const pm = new PMTiles(source);
const entete = await pm.getHeader();
const metadonnees = await pm.getMetadata();
const tuiles = [];
for (const ligne of await lignes(liste)) {
  const [z, x, y] = ligne.split(/\s+/).map(Number);
  const reponse = await pm.getZxy(z, x, y);
  if (reponse === undefined) {
    tuiles.push(null);
  } else {
    const octets = new Uint8Array(reponse.data);
    tuiles.push({ sha256: createHash("sha256").update(octets).digest("hex"), taille: octets.length });
  }
}
source.fermer();
process.stdout.write(JSON.stringify({ entete, metadonnees, tuiles }));
