/*
 * Keeps the done state of a numbered set of tasks and shows it on a card that slides in from the
 * right. done records a task, schedules its praise, and brings the card in at the hand-over count
 * and when the last task is finished; a timer then calls hide. show replays the ticks of the done
 * tasks, and hide slides the card out and runs the callbacks. Task numbers start at 1, while
 * isDone_ and the descriptor's lists start at 0.
 */
#include "game/ui/check_list.h"

#include "engine/action.h"
#include "engine/director.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/voice_director.h"

#include <string>

namespace {

constexpr int kSlideTag = 7701;
constexpr float kSlideSeconds = 3;
constexpr float kElasticPeriod = 0.3f;
constexpr int kMarksPerClick = 3;

eng::Audio& audio() {
    return eng::Director::getInstance().getAudio();
}

// show schedules a tick under this key and resetAll cancels it by the same key.
std::string tickKey(int i) {
    return "check list tick " + std::to_string(i);
}

} // namespace

std::shared_ptr<CheckList> CheckList::create(const CheckListDescriptor& descriptor) {
    auto list = std::make_shared<CheckList>();
    list->setSprite(descriptor.bgImage);

    auto close = ButtonLayer::create(descriptor.closeImage);
    const eng::Size closeSize = close->getContentSize();
    close->setPosition(descriptor.closeX + closeSize.width / 2,
                       descriptor.closeY + closeSize.height / 2);
    close->minClickInterval = 1;
    close->touchSound = "sfx/common/share close.mp3";
    // The handler is stored in a child of the list, so a shared pointer here would form a cycle
    // and the list would never be freed.
    std::weak_ptr<eng::Node> weakList = list->weak();
    close->clickHandler = [weakList](ButtonLayer&) {
        if (auto l = std::static_pointer_cast<CheckList>(weakList.lock()))
            l->hide();
    };
    list->addChild(close, 10, CLOSE_BUTTON_TAG);
    close->setTouchPriority(1);
    list->addToTouchResponders(close);

    list->checkCount = int(descriptor.checkXY.size());
    list->doneSounds = descriptor.doneSounds;
    list->handOverAfter = descriptor.handOverAfter;
    for (int i = 1; i <= list->checkCount; ++i) {
        auto mark = SpriteLayer::create(descriptor.checkImage);
        const eng::Size size = mark->getContentSize();
        const eng::Vec2 corner = descriptor.checkXY[size_t(i - 1)];
        // The descriptor gives lower-left corners, and the mark is placed by its centre: corner
        // (40, 30) with a 20 x 20 picture gives (50, 40).
        mark->setPosition(corner.x + size.width / 2, corner.y + size.height / 2);
        mark->setVisible(false);
        list->addChild(mark, 2, list->itemTagBase + i);
    }
    // This must follow the loop: it sizes isDone_ from checkCount and uses every mark without a
    // null check.
    list->resetAll();
    return list;
}

CheckList::CheckList() = default;

eng::Node* CheckList::mark(int i) const {
    return getChildByTag(itemTagBase + i);
}

bool CheckList::isDone(int i) const {
    return i >= 1 && i <= checkCount && isDone_[size_t(i - 1)];
}

void CheckList::done(int i) {
    if (i < 1 || i > checkCount) {
        gameLog("check list: there is no task %d (1 to %d), nothing is marked", i, checkCount);
        return;
    }
    // A repeated call for a done task stops here, so it neither raises the counter nor plays the
    // praise again.
    if (isDone(i))
        return;
    ++checkDoneCounter;
    isDone_[size_t(i - 1)] = true;
    playSoundWhenDone(i);

    const auto first = layerBeach.lock();
    // The equality test picks the moment the count is reached: with handOverAfter at 6, the sixth
    // task starts the hand-over and the seventh does not. A first tool box that may already open
    // another needs none.
    if (handOverAfter > 0 && checkDoneCounter == handOverAfter && first &&
        !first->canOpenAnotherToolBox) {
        handOverDue_ = true;
        show();
        scheduleOnce(
            [this] {
                hide();
                // resetAll may have cleared the flag while the timer ran. The card still slides
                // out, but the tool boxes are not switched.
                if (!handOverDue_)
                    return;
                handOverDue_ = false;
                auto from = layerBeach.lock();
                auto to = layerBeach2.lock();
                if (!from)
                    return;
                from->canOpenAnotherToolBox = true;
                if (to && swithToolBox)
                    swithToolBox(*from, *to);
            },
            2.5f, "check list hand-over");
    }
    if (checkDoneCounter == checkCount) {
        show();
        scheduleOnce([this] { hide(); }, 3.5f, "check list all done");
    }
}

void CheckList::playSoundWhenDone(int i) {
    // doneSounds may be shorter than the task list; a task beyond its end gets an empty name. The
    // name is looked up now and copied into the timer.
    const std::string sound =
        i >= 1 && size_t(i) <= doneSounds.size() ? doneSounds[size_t(i - 1)] : "";
    scheduleOnce([sound] { G::playSound(sound, G::Line::Praise); }, 1.2f,
                 "check list praise " + std::to_string(i));
}

void CheckList::reset(int i) {
    if (i >= 1 && i <= checkCount)
        isDone_[size_t(i - 1)] = false;
}

void CheckList::resetAll() {
    isDone_.assign(size_t(checkCount), false);
    checkDoneCounter = 0;
    // What the count had set in motion belongs to the tasks just undone.
    handOverDue_ = false;
    for (int i = 1; i <= checkCount; ++i) {
        // A tick still waiting from an earlier show would otherwise reveal the mark of a task that
        // is no longer done.
        unschedule(tickKey(i));
        mark(i)->setVisible(false);
    }
}

void CheckList::show() {
    if (showBefore)
        showBefore();
    const eng::Size panel = getContentSize();
    // Each show starts again from beyond the right edge, wherever the card was. With a canvas 1024
    // wide and a panel of 400, it starts at x = 1424 and moves by -912, coming to rest at 512, the
    // middle.
    setPosition(G::canvasSize.width + panel.width,
                G::canvasSize.height / 2 - G::iOSValue(22.0f, 0.0f, 0.0f));
    for (int i = 1; i <= checkCount; ++i)
        mark(i)->setVisible(false);

    stopActionByTag(kSlideTag);
    auto slide = eng::EaseElasticInOut(
        eng::MoveBy(kSlideSeconds, {-(G::canvasSize.width / 2 + panel.width), 0}), kElasticPeriod);
    slide->setTag(kSlideTag);
    runAction(slide);

    // The done tasks tick one after another as the card comes to rest. Only every third mark
    // clicks: a click every tenth of a second piles twelve of them into one loud rattle.
    float t = 2.8f;
    int shown = 0;
    for (int i = 1; i <= checkCount; ++i) {
        if (!isDone(i))
            continue;
        t += 0.1f;
        // The count runs over done tasks, not task numbers. If tasks 2, 5, 6 and 9 are done, their
        // marks appear after 2.9, 3.0, 3.1 and 3.2 seconds, and those of 2 and 9 click.
        const bool clicks = shown++ % kMarksPerClick == 0;
        scheduleOnce(
            [this, i, clicks] {
                mark(i)->setVisible(true);
                if (clicks)
                    audio().playEffect("sfx/common/check_sound.mp3");
            },
            t, tickKey(i));
    }
}

void CheckList::hide() {
    // The result is fixed as the card starts to leave, so a resetAll during the slide does not
    // hold back doneAll.
    const bool allDone = checkDoneCounter == checkCount;
    const eng::Size panel = getContentSize();
    // show and hide share one slide tag, so a new slide replaces the running one. A show that
    // interrupts this slide also drops its closing step, and slidOut and doneAll are then not
    // called for it.
    stopActionByTag(kSlideTag);
    auto slide =
        eng::Sequence({eng::EaseElasticInOut(
                           eng::MoveBy(kSlideSeconds, {G::canvasSize.width / 2 + panel.width, 0}),
                           kElasticPeriod),
                       eng::CallFunc([this, allDone] {
                           if (slidOut)
                               slidOut();
                           if (allDone && doneAll)
                               doneAll();
                       })});
    slide->setTag(kSlideTag);
    runAction(slide);
    // This timer runs apart from the slide: hideEnd comes 2 seconds after the start, about a
    // second before slidOut, and stopping the slide does not cancel it.
    scheduleOnce(
        [this] {
            if (hideEnd)
                hideEnd();
        },
        2, "check list hide end");
}
