// A local archive for the npm reader: range reads straight from the file, as its HTTP source
// would answer them (a read past the end comes back short, never padded).
import { closeSync, fstatSync, openSync, readSync } from "node:fs";

export class SourceFichier {
  constructor(chemin) {
    this.chemin = chemin;
    this.fd = openSync(chemin, "r");
    this.taille = fstatSync(this.fd).size;
  }

  getKey() {
    return this.chemin;
  }

  async getBytes(decalage, longueur) {
    const fin = Math.min(decalage + longueur, this.taille);
    const octets = new Uint8Array(Math.max(0, fin - decalage));
    let lus = 0;
    while (lus < octets.length) {
      const n = readSync(this.fd, octets, lus, octets.length - lus, decalage + lus);
      if (n === 0) break;
      lus += n;
    }
    if (lus !== octets.length) throw new Error(`short read at ${decalage}`);
    return { data: octets.buffer };
  }

  fermer() {
    closeSync(this.fd);
  }
}

/// The lines of a text file (or of stdin for "-"), blank ones left out.
export async function lignes(chemin) {
  let texte;
  if (chemin === "-" || chemin === undefined) {
    const morceaux = [];
    for await (const m of process.stdin) morceaux.push(m);
    texte = Buffer.concat(morceaux).toString("utf8");
  } else {
    const { readFileSync } = await import("node:fs");
    texte = readFileSync(chemin, "utf8");
  }
  return texte.split("\n").map((l) => l.trim()).filter((l) => l.length > 0);
}
