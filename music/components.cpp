/*
 * Adds the three music player classes to the registry it is given, each under its own class name.
 */
#include "music/components.h"

#include "music/music_player.h"
#include "music/music_player3.h"
#include "music/new_music_player.h"

void RegisterMusicComponents(ComponentRegistry& registry) {
    registry.Add<MusicPlayer3>("MusicPlayer3");
    registry.Add<NewMusicPlayer>("NewMusicPlayer");
    registry.Add<MusicPlayer>("MusicPlayer");
}
