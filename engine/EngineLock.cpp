// The engine lock, the window registries and the tick thread.
