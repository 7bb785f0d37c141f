// The end of fonts, sound and the headless records with the platform layer.
#pragma once

namespace plat {

// Closes the fonts and the audio output, ends the wait for web-page openers, forgets notices not
// shown, and resets the headless sound and opener settings and the records.
void CloseShellServices();
// Has the platform's Shutdown run CloseShellServices; call on every first use of a service.
void CloseShellServicesAtShutdown();

} // namespace plat
