#pragma once
// Silencing the sound effects while the music plays on: a filter laid over the
// installed sound service that drops every effect and passes the rest through.
// It is only in place while effects are off, so with them on the service is
// exactly the host's.

// Lays the filter over the current sound service (off) or takes it away (on).
void setEffectsAudible(bool audible);
bool effectsAudible();
