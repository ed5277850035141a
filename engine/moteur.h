// The engine's start-up: what it builds once before anything evaluates or searches. The game calls
// it when it makes its main window; tools, benchmarks and tests call it before they use the
// engine. Calling it again builds the same again.
#pragma once

// Allocates the move lists (init_listes_coups) and compiles the evaluation terms' rule catalogues.
void initialiser_moteur();
