// Reads an archive through the npm reader and prints, as one JSON object, its header, its
// metadata and, for each "z x y" line of the tile list (a file, or stdin for "-"), the SHA-256
// of the tile as getZxy returns it (decompressed) and its size, or null when it is absent.
// gzip is inflated by fflate, the reader's own fallback where DecompressionStream is missing:
// an inflater other than the zlib we write with, and far quicker than node's streams here.
//   node lire_archive.mjs ARCHIVE [TILE-LIST]
import { decompressSync } from "fflate";
import { createHash } from "node:crypto";
import { Compression, PMTiles } from "pmtiles";
import { lignes, SourceFichier } from "./source_fichier.mjs";

const [archive, liste] = process.argv.slice(2);
if (!archive) {
  console.error("usage: node lire_archive.mjs ARCHIVE [TILE-LIST]");
  process.exit(2);
}

const source = new SourceFichier(archive);
const pm = new PMTiles(source, undefined, async (octets, compression) => {
  if (compression === Compression.None || compression === Compression.Unknown) return octets;
  if (compression === Compression.Gzip) return decompressSync(new Uint8Array(octets)).slice().buffer;
  throw new Error("compression " + compression + " not read");
});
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
