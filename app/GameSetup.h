#pragma once
// Where the game is put together from its folders: the template kinds of every folder and
// the step the client adds to the login scene's start. The client, the test programs and
// the benches call these once before loading scenes; again is harmless. The kinds'
// template keys are in app/KINDS.md.

/// Registers the framework's kinds (with the engine's), then the vehicle parts', the
/// screens', the lobby's, the guide's, the battle's and, in a developer build, the
/// developer tools' kinds; names the layers that rays are cast against by name
/// (framework/core/GameLayers.h).
void RegisterGameKinds();

/// Makes every start of the login scene place the developer tools (the debug overlay and
/// the GM panel's system) while the client's option asks for them
/// (ClientSettings::developerTools); in a plain build the tools are absent and it adds nothing.
void StartDeveloperToolsWithLogin();
