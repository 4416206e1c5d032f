#pragma once
// Registers the panel kinds of the screens with the template loader. Call once
// before loading templates; again is harmless.
void RegisterScreenKinds();
