#pragma once

// The production balance's refreshes against a plant that produced a busy day: `caixasPorItem`
// boxes on every item of the demo's order 1001 are registered first, then each refresh runs the
// statements the balance window and the products grid run at their refresh, `refreshes` times.
// Prints the statements per refresh, the p50 and p99 of each refresh and the server's processor
// time per refresh.
int runSaldoBench(int refreshes, int caixasPorItem);
