// Prints the row count each user table's definition declares, as the independent reader
// mdb-reader reads it: {"Table": count, ...}. Used where a file's rows are counted elsewhere.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const reader = new MDBReader(readFileSync(process.argv[2]));
const counts = {};
for (const name of reader.getTableNames()) {
  counts[name] = reader.getTable(name).rowCount;
}
process.stdout.write(JSON.stringify(counts));
