#include "scenes/ShowScenes.h"

#include <initializer_list>

#include "scenes/BeginScene.h"
#include "scenes/SphereScene.h"
#include "scenes/StarScene.h"
#include "scenes/TextScene.h"
#include "scenes/TunnelScene.h"

// Allocates the five scenes with new; destroy later deletes them through their Scene pointers.
ShowScenes ShowScenes::create()
{
    ShowScenes scenes;
    scenes.begin = new BeginScene;
    scenes.text = new TextScene;
    scenes.sphere = new SphereScene;
    scenes.star = new StarScene;
    scenes.tunnel = new TunnelScene;
    return scenes;
}

void ShowScenes::destroy()
{
    for (Scene** scene : {&begin, &text, &sphere, &star, &tunnel}) {
        // Each pointer is nulled after deletion, so a second call to destroy deletes nothing.
        delete *scene;
        *scene = nullptr;
    }
}
