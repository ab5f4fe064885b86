// Desktop backend (window, renderer, audio device).
