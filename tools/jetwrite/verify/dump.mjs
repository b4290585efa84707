// Dumps every user table of a Jet file as JSON, as the independent reader mdb-reader sees it:
// {"tables": [{"name", "columns": [{"name", "type", "size"}], "rows": [[...], ...]}]}.
// Dates become their stored day counts, so that no time-zone or calendar rule of the reader
// comes between the file and the comparison.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const reader = new MDBReader(readFileSync(process.argv[2]));
const tables = reader.getTableNames().map((name) => {
  const table = reader.getTable(name);
  const columns = table.getColumns();
  const rows = table.getData().map((row) =>
    columns.map((column) => {
      const value = row[column.name];
      if (value instanceof Date) {
        return { days: value.getTime() / 86400000 + 25569 };
      }
      return value;
    }),
  );
  return {
    name,
    columns: columns.map((c) => ({ name: c.name, type: c.type, size: c.size })),
    rows,
  };
});
process.stdout.write(JSON.stringify({ tables }));
