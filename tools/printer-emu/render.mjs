// Renders one ZPL job to PNG: node render.mjs job.zpl job.png [widthMm heightMm dpmm]
import fs from "node:fs";
import { ready } from "zpl-renderer-js";

const [, , input, output, width = "101.6", height = "152.4", dpmm = "8"] = process.argv;
if (!input || !output) {
  console.error("usage: node render.mjs job.zpl job.png [widthMm heightMm dpmm]");
  process.exit(2);
}
try {
  const { api } = await ready;
  const zpl = fs.readFileSync(input, "utf8");
  const png = await api.zplToBase64Async(zpl, Number(width), Number(height), Number(dpmm));
  fs.writeFileSync(output, Buffer.from(png, "base64"));
  process.exit(0);
} catch (error) {
  console.error(`render failed: ${error?.message ?? error}`);
  process.exit(1);
}
