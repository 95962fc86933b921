#include "voice_lines.hpp"

namespace assetgen {

const std::vector<VoiceLine>& voiceLines() {
    using enum Speaker;
    static const std::vector<VoiceLine> lines{
        // Car selection: the question, then each car says hello when it is tapped.
        {"sfx/characters/1 - Select Your Car.mp3", Narrator,
         "Which car would you like to play with?"},
        {"sfx/characters/2 - Rosie.mp3", Rosie, "Hi! I'm Rosie!"},
        {"sfx/characters/4 - Benny.mp3", Benny, "Hello there, I'm Benny."},
        {"sfx/characters/5 - Zippy.mp3", Zippy, "Vroom vroom! I'm Zippy!"},
        {"sfx/characters/3 - Pip.mp3", Pip, "Beep beep! I'm Pip!"},

        // The car's own story as the spa opens, by car number.
        {"sfx/spa/stories/1.mp3", Rosie,
         "I splashed through a big muddy puddle! Will you help me shine again?"},
        {"sfx/spa/stories/2.mp3", Benny,
         "I drove through the windy forest, and now I'm all leafy! Can you clean me up?"},
        {"sfx/spa/stories/3.mp3", Zippy,
         "I raced along the dusty track, zoom! Now I'm so dirty. Will you help me sparkle?"},
        {"sfx/spa/stories/4.mp3", Pip,
         "I went bumping over the bumpy hills! Can you wash me, please?"},

        // Touching a tool in its box: a short reaction to what the tool is for. In order: the
        // leaf blower, the foam, the mud sponge, the polisher and the wax (one file for both),
        // the tweezers and the wheel brush; the wax has its own.
        {"sfx/spa/8 - Eww.mp3", Narrator, "Ooh, leaves!"},
        {"sfx/spa/3 - Let's get off the kelps.mp3", Narrator, "Foam time!"},
        {"sfx/spa/1 - Your dolphin needs taking a shower now!.mp3", Narrator, "Uh-oh, mud!"},
        {"sfx/spa/4 - Oh, poor little dolphin.mp3", Narrator, "Oh no, scratches!"},
        {"sfx/spa/15 - Let's make you shiny.mp3", Narrator, "Let's make you shiny!"},
        {"sfx/spa/6 - Let's clean up the dolphin tile.mp3", Narrator, "Look, tins!"},
        {"sfx/spa/14 - Let's pick up an outfit.mp3", Narrator, "Scrub a dub dub, dirty wheels!"},

        // Picking a tool up: what to do with it.
        {"sfx/spa/1 - It's time to clean up the leaves!.mp3", Narrator,
         "Blow the leaves away. Whoosh!"},
        {"sfx/spa/2 - Wow, bubbles.mp3", Narrator, "Wow, bubbles! Round and round."},
        {"sfx/spa/15 - Rub the wax.mp3", Narrator, "Rub the wax all over, round and round."},
        {"sfx/spa/3 - let's take a shower now.mp3", Narrator,
         "Splish, splash! Rinse the foam away."},
        {"sfx/spa/5 - Eww so dirty.mp3", Narrator, "Yuck, so muddy! Scrub it all off."},
        {"sfx/spa/6 - Eye drop can cure the red eyes.mp3", Narrator,
         "Poor red eyes. A few drops will make them better."},
        {"sfx/spa/7 - Time to brush the yellow teeth.mp3", Narrator,
         "Say ahh! Let's brush those yellow teeth."},
        {"sfx/spa/9 - Needs new coating!.mp3", Narrator, "Polish the scratches away."},
        {"sfx/spa/11 - Let's fix the punctured tier.mp3", Narrator,
         "Oh no, flat tires! Pump them up, pump, pump, pump!"},
        {"sfx/spa/12 - Time to use the Tweezers.mp3", Narrator,
         "Pick up the tins and pop them in the tray."},
        // The car's own feelings, in its own voice: the polisher first touching the scratches,
        // and the last leaf gone (cars 1 and 3); by car number.
        {"sfx/spa/feelings/ouch 1.mp3", Rosie, "Ouch! Gently, gently."},
        {"sfx/spa/feelings/ouch 2.mp3", Benny, "Ouch! Gently, gently."},
        {"sfx/spa/feelings/ouch 3.mp3", Zippy, "Ouch! Gently, gently."},
        {"sfx/spa/feelings/ouch 4.mp3", Pip, "Ouch! Gently, gently."},
        {"sfx/spa/feelings/better 1.mp3", Rosie, "Ahh, much better!"},
        {"sfx/spa/feelings/better 3.mp3", Zippy, "Ahh, much better!"},

        // Praise for each task done, in task order.
        {"sfx/spa/2 - Excellent.mp3", Narrator, "Excellent! No more leaves."},
        {"sfx/spa/3 - Fantastic.mp3", Narrator, "Fantastic! Look at all that foam!"},
        {"sfx/spa/4 - Cool.mp3", Narrator, "Cool! All clean and rinsed."},
        {"sfx/spa/8 - Amazing.mp3", Narrator, "Amazing! What a bright smile!"},
        {"sfx/spa/10 - Wow~.mp3", Narrator, "Wow! The scratches are all gone!"},
        {"sfx/spa/14 - Great.mp3", Narrator, "Great job! The tyres are full of air!"},
        {"sfx/spa/14 - Shiny wheels.mp3", Narrator, "Shiny wheels! Ready to roll!"},
        {"sfx/spa/13 - Yeah~.mp3", Narrator, "Yay! All the tins are in the tray!"},
        {"sfx/spa/15  - cool waxing.mp3", Narrator, "So shiny! You can see your face in it!"},
        {"sfx/spa/16 - humm,smells different.mp3", Narrator, "Ooh, you smell like flowers!"},

        // Dress-up: the welcome, the praise for a piece put on, and the photo. The welcome is
        // asked for as "let's" and as "Let's"; it is stored once, under the name the scene plays.
        {"sfx/dressup/1 - let's pick up an outfit.mp3", Narrator,
         "Let's dress up! Tap something fun to try on."},
        {"sfx/dressup/2 - Cool.mp3", Narrator, "Cool!"},
        {"sfx/dressup/3 - Excellent.mp3", Narrator, "Excellent choice!"},
        {"sfx/dressup/4 - Cute Decorations.mp3", Narrator, "So cute!"},
        {"sfx/dressup/5 - Fantastic.mp3", Narrator, "Fantastic!"},
        {"sfx/dressup/6 - Nice.mp3", Narrator, "Oh, nice!"},
        {"sfx/dressup/7 - Amazing.mp3", Narrator, "Amazing!"},
        {"sfx/dressup/8 - Great.mp3", Narrator, "Looking great!"},
        {"sfx/dressup/9 - Didn't it look cute.mp3", Narrator, "Don't you look cute!"},
        {"sfx/dressup/11 - Swimming undersea must be happy for them!.mp3", Narrator,
         "Click! What a lovely picture!"},
    };
    return lines;
}

} // namespace assetgen
