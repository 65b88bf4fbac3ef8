/*
 * Shows and hides a container by tweening one of its own float properties between a closed and an
 * open value. New and Setup build it closed, hidden and disabled. Open and Close2 either jump the
 * property or restart the shared tween in the needed direction. Update then drives the tween, and
 * once it stops it derives visible and enabled from whether the property sits at the open value.
 */
#include "engine/ui/Panel.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/RefusedProperty.h"

#include <utility>

namespace zelka {

Ref<Panel> Panel::New(Ref<GDO> content, const String& property, float closedValue,
                      float openValue, int durationMs, Ref<EaseFunction> ease)
{
    // Setup works on an existing panel so a subclass can build its own instance and reuse it.
    auto panel = std::make_shared<Panel>();
    Setup(*panel, std::move(content), property, closedValue, openValue, durationMs,
          std::move(ease));
    return panel;
}

void Panel::Setup(Panel& panel, Ref<GDO> content, const String& property, float closedValue,
                  float openValue, int durationMs, Ref<EaseFunction> ease)
{
    if (!ease) {
        ease = ElasticEaseInOut::New();
    }
    panel.property_ = property;
    panel.closedValue_ = closedValue;
    panel.openValue_ = openValue;
    // The values and delay set here are replaced by Open and Close2 before each start.
    panel.tween_ = TweenWithDelay::New(std::move(ease), closedValue, openValue, durationMs, 0,
                                       false, false);
    if (!panel.TrySetFloatProperty(property, closedValue)) {
        ReportRefusedProperty(property);  // such a panel never opens visibly
    }
    panel.visible = false;
    panel.enabled = false;
    if (content) {
        panel.content_ = content;
        panel.AddChild(std::move(content));
    }
    SoundManager::PreloadSFX(kSfxPanelClose);
    SoundManager::PreloadSFX(kSfxPanelOpen);
}

Ref<Panel> Panel::New(const String& property)
{
    return New(nullptr, property, 0.0f, 1.0f, kPanelDefaultMs, nullptr);
}

void Panel::Open(bool immediate, bool playSound, int delayMs)
{
    visible = true;
    enabled = true;
    if (immediate) {
        // A running close would otherwise carry on and close the panel again.
        tween_->Stop();
        SetPropertyValue(openValue_);
    } else {
        animating_ = true;
        // Resetting to the closed value first makes a reopen from a half-open state start from
        // closed again.
        SetPropertyValue(closedValue_);
        tween_->SetValues(closedValue_, openValue_);
        tween_->SetDelay(delayMs);
        tween_->Start();
    }
    if (playSound) {
        SoundManager::PlaySFX(kSfxPanelOpen, kSfxChannelGeneral, false);
    }
}

void Panel::Close2(bool immediate, bool playSound)
{
    // Closed and inactive already: no update would ever end an animation, so a
    // non-immediate close finishes at once.
    const bool alreadyClosed = !visible && !enabled;
    if (immediate || alreadyClosed) {
        tween_->Stop();
        SetPropertyValue(closedValue_);
    } else {
        animating_ = true;
        tween_->SetValues(openValue_, closedValue_);
        tween_->SetDelay(0);
        tween_->Start();
    }
    if (playSound) {
        SoundManager::PlaySFX(kSfxPanelClose, kSfxChannelGeneral, false);
    }
}

float Panel::GetWidth() const { return content_ ? content_->GetWidth() : 0.0f; }

float Panel::GetHeight() const { return content_ ? content_->GetHeight() : 0.0f; }

// True as soon as the property leaves the closed value, e.g. 0.01 with closed 0, not only at the
// open value.
bool Panel::IsFullyOpen() const { return visible && PropertyValue() != closedValue_; }

bool Panel::IsClosing() const
{
    return visible && animating_ && tween_->GetEnd() == closedValue_;
}

void Panel::Update(int ms)
{
    if (!enabled) {
        return;
    }
    // Children update only while shown and away from the closed value.
    if (visible && PropertyValue() != closedValue_) {
        GDO::Update(ms);
    }
    if (tween_->IsPlaying()) {
        tween_->Update(ms);
        SetPropertyValue(tween_->GetValue());
    } else {
        // Exact comparison: with open 1 and closed 0, a finished close leaves 0, so the panel is
        // hidden and disabled, and later updates return early.
        visible = PropertyValue() == openValue_;
        animating_ = false;
        enabled = visible;
    }
}

}  // namespace zelka
