// The npm reader's tile ids, one answer a line for each line of stdin: "z x y" gives
// zxyToTileId, a lone id gives tileIdToZxy as "z x y"; a refusal gives "erreur MESSAGE".
//   node ids_tuiles.mjs < LIST
import { tileIdToZxy, zxyToTileId } from "pmtiles";
import { lignes } from "./source_fichier.mjs";

const sortie = [];
for (const ligne of await lignes("-")) {
  const nombres = ligne.split(/\s+/).map(Number);
  try {
    if (nombres.length === 3) sortie.push(String(zxyToTileId(...nombres)));
    else if (nombres.length === 1) sortie.push(tileIdToZxy(nombres[0]).join(" "));
    else sortie.push("erreur line of " + nombres.length + " numbers");
  } catch (e) {
    sortie.push("erreur " + e.message);
  }
}
process.stdout.write(sortie.join("\n") + "\n");
