/*
 * Finds its text and slider among its children when it wakes, then copies each progress report
 * into whichever of them was found.
 */
#include "GameMain/Scripts/UI/UpdateResourceForm.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

namespace RunTime {

void UpdateResourceForm::Awake() {
    m_DescriptionText = GetComponentInChildren<Engine::Text>(true);
    m_ProgressSlider = GetComponentInChildren<Engine::Slider>(true);
}

void UpdateResourceForm::SetProgress(float progress, const std::string& description) {
    // The progress goes to the slider as given, unscaled.
    if (m_ProgressSlider) m_ProgressSlider->SetValue(progress);
    if (m_DescriptionText) m_DescriptionText->SetText(description);
}

} // namespace RunTime
