// The headless backend: no window; used by tests and command-line modes.
#pragma once

namespace morvel {

// Installs every headless host service (idempotent).
void Headless_Install();

} // namespace morvel
