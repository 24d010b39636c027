#pragma once

class TextureManager;

// The engine keeps two caches of GL state so that redundant calls never reach the driver:
// the capability switches (GLStateCache: stateEnable/stateDisable) and the 2D texture
// binding (TextureManager::bind). Each records what it last sent to the GL context that is
// current, so each is true only while nothing else changes that state.
//
// Who may change cached state behind them:
// - TextureManager::uploadAll binds every texture it creates; it forgets the bound id before
//   it starts, so the next bind reaches GL.
// - TextOverlay binds its font texture with glBindTexture and binds back the texture it
//   found before it returns; its capability switches go through the cache.
// - GLWindow::initGL, run by GLWindow::show, sets a new context's initial capabilities
//   directly and forgets the capability cache in the same call, so whatever was switched
//   through the cache before the window was shown (the scenes' re-initialisation at a mode
//   switch) reaches GL again; it binds no texture.
// Any other code (scenes included) switches capabilities through stateEnable/stateDisable
// and binds textures through TextureManager::bind, or puts back what it changed before it
// returns.

// Forgets everything both caches recorded, so that the next switch and the next bind reach
// GL. Call it whenever a new GL context becomes current, before anything is drawn or uploaded
// in it: the new context starts in GL's defaults, not in the state the caches remember.
// Needs no GL context itself; textures must outlive the call only.
void resetGLCaches(TextureManager& textures);
