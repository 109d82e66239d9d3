<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>AboutBox</name>
    <message>
        <source>версия 1_0</source>
        <translation>version 1_0</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>(для ПО прибора 5_3 и выше)</source>
        <translation>(for panel firmware 5_3 and later)</translation>
    </message>
    <message>
        <source>По вопросам работоспособности программы обращаться по e-mail: </source>
        <translation>For questions about the program&apos;s operation, write to: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ArchiveSettingsDialog</name>
    <message>
        <source>Общие настройки</source>
        <translation>General settings</translation>
    </message>
    <message>
        <source>Для сохранения архива событий:</source>
        <translation>For the event archive:</translation>
    </message>
    <message>
        <source>При синхронизации журнала сохранять события за последние </source>
        <translation>On synchronisation, keep the events of the last </translation>
    </message>
    <message>
        <source>дней</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Выбрать тип архивного файла для печати и просмотра</source>
        <translation>Type of the archive&apos;s report for printing and viewing</translation>
    </message>
    <message>
        <source>Название архивного файла</source>
        <translation>Name of the archive file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена </source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Настройки не сохранене в файле, т.к. запись на компакт диск не доступна. Скопируйте все фалы, относящиеся к программе Sobytex на жесткий диск и запустите с него программу.</source>
        <translation>The settings were not saved to the file, as the disc cannot be written to. Copy all the files of the Sobytex program to a hard disk and start the program from there.</translation>
    </message>
    <message>
        <source>«%1» не является целым числом. Введите количество дней от %2 до %3.</source>
        <translation>&quot;%1&quot; is not a whole number. Enter a number of days from %2 to %3.</translation>
    </message>
    <message>
        <source>Количество дней не должно превышать 366!</source>
        <translation>The number of days must not exceed 366!</translation>
    </message>
    <message>
        <source>Количество дней не должно быть меньше 1!</source>
        <translation>The number of days must not be less than 1!</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Язык «%1» не поддерживается: укажите --lang ru или --lang en.</source>
        <translation>Language &quot;%1&quot; is not supported: give --lang ru or --lang en.</translation>
    </message>
    <message>
        <source>Параметр «--lang» указан больше одного раза: укажите его один раз.</source>
        <translation>Option &quot;--lang&quot; is given more than once: give it once.</translation>
    </message>
    <message>
        <source>Параметр «%1» указан больше одного раза: укажите его один раз. Параметры команды: sobytex-lk-cli %2 --help</source>
        <translation>Option &quot;%1&quot; is given more than once: give it once. The command&apos;s options: sobytex-lk-cli %2 --help</translation>
    </message>
    <message>
        <source>Неизвестная команда «%1».</source>
        <translation>Unknown command &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Использование: sobytex-lk-cli КОМАНДА [ПАРАМЕТРЫ]

Команды:
  decode    сырой журнал прибора -&gt; файл журнала .mes и отчет
  show      показать файл журнала .mes таблицей
  report    написать текстовый отчет по файлу журнала
  download  считать журнал с прибора (порт или встроенный имитатор)
  simulate  имитатор прибора на псевдотерминале (Linux)
  filter    выборка событий по критериям в новый файл журнала
  sync      сохранение с синхронизацией в архив Archive_Sobytex-LK.mes
  export    файл журнала -&gt; таблица CSV, книга Excel, JSON Lines или документ PDF
  stats     статистика событий по дням, источникам и типам

sobytex-lk-cli КОМАНДА --help показывает параметры команды.
Коды выхода: 0 успех, 1 ошибка или отказ, 2 неверный вызов, 3 журнал получен не полностью,
4 sync: нового нет (все события таблицы уже есть в файле).

--lang ru|en у любой команды: язык сообщений и вывода на терминал (без него - английский,
если язык системы английский, иначе русский). Записанные файлы от языка не зависят.
</source>
        <translation>Usage: sobytex-lk-cli COMMAND [OPTIONS]

Commands:
  decode    raw panel log -&gt; .mes log file and report
  show      show a .mes log file as a table
  report    write the text report of a log file
  download  download the log from the panel (a port or the built-in simulator)
  simulate  panel simulator on a pseudo-terminal (Linux)
  filter    events chosen by criteria into a new log file
  sync      save with synchronisation into the archive Archive_Sobytex-LK.mes
  export    log file -&gt; CSV table, Excel workbook, JSON Lines or PDF document
  stats     event statistics by day, source and type

sobytex-lk-cli COMMAND --help shows the options of a command.
Exit codes: 0 success, 1 failure or refusal, 2 wrong usage, 3 log not received in full,
4 sync: nothing new (every event of the table is in the file already).

--lang ru|en on any command: the language of messages and terminal output (without it English
when the system&apos;s language is English, otherwise Russian). Files written are the same in both.
</translation>
    </message>
</context>
<context>
    <name>CriteriaPanel</name>
    <message>
        <source>события &quot;системные&quot;</source>
        <translation>&quot;system&quot; events</translation>
    </message>
    <message>
        <source>события &quot;объектовые&quot;</source>
        <translation>&quot;object&quot; events</translation>
    </message>
    <message>
        <source>события за период</source>
        <translation>events in a period</translation>
    </message>
    <message>
        <source>события по типу</source>
        <translation>events by type</translation>
    </message>
    <message>
        <source>события подтверждения</source>
        <translation>confirmation events</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>пульт</source>
        <translation>panel</translation>
    </message>
    <message>
        <source>РПУ</source>
        <translation>RPU</translation>
    </message>
    <message>
        <source>Объект</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>РПД</source>
        <translation>RPD</translation>
    </message>
    <message>
        <source>ШС</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Объект исключен из обслужив.</source>
        <translation>Object taken out of service</translation>
    </message>
    <message>
        <source>Объект включен в обслужив.</source>
        <translation>Object put back into service</translation>
    </message>
    <message>
        <source>Модуль расширения (МР)</source>
        <translation>Expansion module (EM)</translation>
    </message>
    <message>
        <source>взятие</source>
        <translation>arming</translation>
    </message>
    <message>
        <source>снятие</source>
        <translation>disarming</translation>
    </message>
    <message>
        <source>тревога</source>
        <translation>alarm</translation>
    </message>
    <message>
        <source>пожар</source>
        <translation>fire</translation>
    </message>
    <message>
        <source>неисправность питания</source>
        <translation>power fault</translation>
    </message>
    <message>
        <source>восстановление питания</source>
        <translation>power restored</translation>
    </message>
    <message>
        <source>вскрытие </source>
        <translation>tamper</translation>
    </message>
    <message>
        <source>восстановление вскрытия</source>
        <translation>tamper restored</translation>
    </message>
    <message>
        <source>блокировка РК</source>
        <translation>radio channel blocked</translation>
    </message>
    <message>
        <source>восстановление РК</source>
        <translation>radio channel restored</translation>
    </message>
    <message>
        <source>нет связи</source>
        <translation>no link</translation>
    </message>
    <message>
        <source>восстановление связи</source>
        <translation>link restored</translation>
    </message>
    <message>
        <source>Задайте критерии фильтра на события журнала. </source>
        <translation>Set the filter criteria for the events of the log.</translation>
    </message>
    <message>
        <source>Отобразить в отчете:</source>
        <translation>Show in the report:</translation>
    </message>
    <message>
        <source>&quot;системные&quot;</source>
        <translation>&quot;system&quot;</translation>
    </message>
    <message>
        <source>&quot;объектовые&quot;</source>
        <translation>&quot;object&quot;</translation>
    </message>
    <message>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <source>по </source>
        <translation>to</translation>
    </message>
    <message>
        <source>за период</source>
        <translation>in the period</translation>
    </message>
    <message>
        <source>от:</source>
        <translation>from:</translation>
    </message>
    <message>
        <source>по:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>число</source>
        <translation>day</translation>
    </message>
    <message>
        <source>месяц</source>
        <translation>month</translation>
    </message>
    <message>
        <source>год</source>
        <translation>year</translation>
    </message>
    <message>
        <source>по типу</source>
        <translation>by type</translation>
    </message>
    <message>
        <source>подтверждения</source>
        <translation>confirmations</translation>
    </message>
    <message>
        <source>код</source>
        <translation>code</translation>
    </message>
    <message>
        <source>все номера</source>
        <translation>all numbers</translation>
    </message>
    <message>
        <source>только %1-й</source>
        <translation>only no. %1</translation>
    </message>
</context>
<context>
    <name>ElidingLabel</name>
    <message>
        <source>Прибор…</source>
        <translation>Panel…</translation>
    </message>
</context>
<context>
    <name>EventListDialog</name>
    <message>
        <source>События</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>EventVocabulary</name>
    <message>
        <source>Включение питания:</source>
        <comment>powerOn</comment>
        <translation>Power on:</translation>
    </message>
    <message>
        <source>Неиспр.питания:</source>
        <comment>powerFault</comment>
        <translation>Power fault:</translation>
    </message>
    <message>
        <source>Восст.питания:</source>
        <comment>powerRestored</comment>
        <translation>Power restored:</translation>
    </message>
    <message>
        <source>Вскрытие:</source>
        <comment>tamper</comment>
        <translation>Tamper:</translation>
    </message>
    <message>
        <source>Восст.вскрытия:</source>
        <comment>tamperRestored</comment>
        <translation>Tamper restored:</translation>
    </message>
    <message>
        <source>Блокировка РК:</source>
        <comment>remoteBlocked</comment>
        <translation>Radio channel blocked:</translation>
    </message>
    <message>
        <source>Восст. РК:</source>
        <comment>remoteRestored</comment>
        <translation>Radio channel restored:</translation>
    </message>
    <message>
        <source>Нет связи:</source>
        <comment>linkLost</comment>
        <translation>No link:</translation>
    </message>
    <message>
        <source>Восст.связи:</source>
        <comment>linkRestored</comment>
        <translation>Link restored:</translation>
    </message>
    <message>
        <source>Нет связи с МР:</source>
        <comment>moduleLinkLost</comment>
        <translation>No link to EM:</translation>
    </message>
    <message>
        <source>Восст.связи с МР:</source>
        <comment>moduleLinkRestored</comment>
        <translation>Link to EM restored:</translation>
    </message>
    <message>
        <source>Неиспр. ШС:</source>
        <comment>zoneFault</comment>
        <translation>Zone fault:</translation>
    </message>
    <message>
        <source>Восст. ШС:</source>
        <comment>zoneRestored</comment>
        <translation>Zone restored:</translation>
    </message>
    <message>
        <source>Тревога ШС:</source>
        <comment>zoneAlarm</comment>
        <translation>Zone alarm:</translation>
    </message>
    <message>
        <source>Пожар ШС:</source>
        <comment>zoneFire</comment>
        <translation>Zone fire:</translation>
    </message>
    <message>
        <source>  ШС:</source>
        <comment>zoneEvent</comment>
        <translation>  Zone:</translation>
    </message>
    <message>
        <source>автовзятие ШС:</source>
        <comment>zoneAutoArming</comment>
        <translation>Zone auto-arming:</translation>
    </message>
    <message>
        <source>Принял по коду</source>
        <comment>accepted</comment>
        <translation>Accepted by code</translation>
    </message>
    <message>
        <source>:ИСКЛЮЧЕН</source>
        <comment>excluded</comment>
        <translation>:OUT OF SERVICE</translation>
    </message>
    <message>
        <source>:ВКЛ.ОБСЛ</source>
        <comment>included</comment>
        <translation>:IN SERVICE</translation>
    </message>
    <message>
        <source>Неисправность</source>
        <comment>faultSystem</comment>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Тревога </source>
        <comment>alarmSystem</comment>
        <translation>Alarm </translation>
    </message>
    <message>
        <source>Восстановление</source>
        <comment>restoralSystem</comment>
        <translation>Restoral</translation>
    </message>
    <message>
        <source>Неисправность</source>
        <comment>fault</comment>
        <translation>Fault</translation>
    </message>
    <message>
        <source>Восстановление</source>
        <comment>restoral</comment>
        <translation>Restoral</translation>
    </message>
    <message>
        <source>ВНИМАНИЕ </source>
        <comment>attention</comment>
        <translation>ATTENTION </translation>
    </message>
    <message>
        <source>Тревога </source>
        <comment>alarm</comment>
        <translation>Alarm </translation>
    </message>
    <message>
        <source>ПОЖАР </source>
        <comment>fire</comment>
        <translation>FIRE </translation>
    </message>
    <message>
        <source>Взят </source>
        <comment>armed</comment>
        <translation>Armed </translation>
    </message>
    <message>
        <source>Снят </source>
        <comment>disarmed</comment>
        <translation>Disarmed </translation>
    </message>
    <message>
        <source>пульт</source>
        <comment>panel</comment>
        <translation>panel</translation>
    </message>
    <message>
        <source>РПУ</source>
        <comment>rpu</comment>
        <translation>RPU</translation>
    </message>
    <message>
        <source>РПД</source>
        <comment>rpd</comment>
        <translation>RPD</translation>
    </message>
    <message>
        <source>система</source>
        <comment>system</comment>
        <translation>system</translation>
    </message>
    <message>
        <source>объект</source>
        <comment>object</comment>
        <translation>object</translation>
    </message>
    <message>
        <source>ОБЪЕКТ </source>
        <comment>objectNumbered</comment>
        <translation>OBJECT </translation>
    </message>
    <message>
        <source>объект:  автовзятие</source>
        <comment>objectAutoArming</comment>
        <translation>object:  auto-arming</translation>
    </message>
    <message>
        <source>:  автовзятие</source>
        <comment>autoArming</comment>
        <translation>:  auto-arming</translation>
    </message>
    <message>
        <source>Номер события</source>
        <comment>eventNumber</comment>
        <translation>Event number</translation>
    </message>
    <message>
        <source>  ШС:</source>
        <comment>rpdZones</comment>
        <translation>  Zone:</translation>
    </message>
    <message>
        <source>КТС</source>
        <comment>panicButton</comment>
        <translation>PB</translation>
    </message>
    <message>
        <source>Взят #</source>
        <comment>armedNumbered</comment>
        <translation>Armed #</translation>
    </message>
    <message>
        <source>Взят автоматически</source>
        <comment>armedAutomatically</comment>
        <translation>Armed automatically</translation>
    </message>
    <message>
        <source>!!!</source>
        <comment>gapMark</comment>
        <translation>!!!</translation>
    </message>
    <message>
        <source>ВОЗМОЖНА</source>
        <comment>gapPossible</comment>
        <translation>EVENTS MAY</translation>
    </message>
    <message>
        <source>ПОТЕРЯ СОБЫТИЙ</source>
        <comment>gapLoss</comment>
        <translation>HAVE BEEN LOST</translation>
    </message>
    <message>
        <source>ЗА ПЕРИОД</source>
        <comment>gapPeriod</comment>
        <translation>IN THE PERIOD</translation>
    </message>
    <message>
        <source>лет</source>
        <comment>gapYears</comment>
        <translation>years</translation>
    </message>
    <message>
        <source>мес.</source>
        <comment>gapMonths</comment>
        <translation>months</translation>
    </message>
    <message>
        <source>дн.</source>
        <comment>gapDays</comment>
        <translation>days</translation>
    </message>
    <message>
        <source>час.</source>
        <comment>gapHours</comment>
        <translation>hours</translation>
    </message>
    <message>
        <source>мин.</source>
        <comment>gapMinutes</comment>
        <translation>minutes</translation>
    </message>
    <message>
        <source>сек.</source>
        <comment>gapSeconds</comment>
        <translation>seconds</translation>
    </message>
    <message>
        <source>    !!!</source>
        <comment>gapEnd</comment>
        <translation>    !!!</translation>
    </message>
    <message>
        <source>№</source>
        <comment>headingNumber</comment>
        <translation>No.</translation>
    </message>
    <message>
        <source>Дата</source>
        <comment>headingDate</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <comment>headingTime</comment>
        <translation>Time</translation>
    </message>
    <message>
        <source>Cобытие</source>
        <comment>headingEvent</comment>
        <translation>Event</translation>
    </message>
    <message>
        <source>Область события</source>
        <comment>headingArea</comment>
        <translation>Event area</translation>
    </message>
    <message>
        <source>Детализация события</source>
        <comment>headingDetail</comment>
        <translation>Event detail</translation>
    </message>
    <message>
        <source>Источник события</source>
        <comment>headingSource</comment>
        <translation>Event source</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>текст в ячейках таблицы</source>
        <translation>text in the table&apos;s cells</translation>
    </message>
    <message>
        <source>Предыдущее</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>предыдущее совпадение (Shift+F3)</source>
        <translation>previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Следующее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>следующее совпадение (F3)</source>
        <translation>next match (F3)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>закрыть поиск (Esc)</source>
        <translation>close the search (Esc)</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>поиск...</source>
        <translation>searching...</translation>
    </message>
    <message>
        <source>не найдено</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>найдено: %1</source>
        <translation>found: %1</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>← Назад</source>
        <translation>← Back</translation>
    </message>
    <message>
        <source>Вперёд →</source>
        <translation>Forward →</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Справка Sobytex-LK</source>
        <translation>Sobytex-LK Help</translation>
    </message>
    <message>
        <source>%1 — Справка Sobytex-LK</source>
        <translation>%1 — Sobytex-LK Help</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>&amp;Английский</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;Татарский</source>
        <translation>&amp;Tatar</translation>
    </message>
</context>
<context>
    <name>LongWorkOwner</name>
    <message>
        <source>%p % · кадры %1 из %2</source>
        <translation>%p % · frames %1 of %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Прибор, считан %1</source>
        <translation>Panel, downloaded %1</translation>
    </message>
    <message numerus="yes">
        <source>%n событий</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
    <message>
        <source>Не хватает памяти для этого действия. Закройте другие программы и повторите его.</source>
        <translation>There is not enough memory for this action. Close other programs and try it again.</translation>
    </message>
    <message>
        <source>Действие прервано из-за внутренней ошибки (%1). Повторите его; если ошибка повторится, сообщите о ней в поддержку.</source>
        <translation>The action was stopped by an internal error (%1). Try it again; if the error comes back, report it to support.</translation>
    </message>
    <message>
        <source>Передача журнала прервана</source>
        <translation>Log transfer stopped</translation>
    </message>
    <message>
        <source>На вкладке &apos;Содержимое журнала&apos; есть несохраненные события. Продолжить процедуру выхода из программы с записью их на диск? </source>
        <translation>The &apos;Log contents&apos; tab holds unsaved events. Save them to disk before the program exits? </translation>
    </message>
    <message>
        <source>Программа &quot;Журнал событий&quot; для Ровен-470-ЛК (для версии ПО прибора 5_3 и выше)</source>
        <translation>&quot;Event Log&quot; program for Roven-470-LK (for panel firmware 5_3 and later)</translation>
    </message>
    <message>
        <source> Содержимое журнала </source>
        <translation> Log contents </translation>
    </message>
    <message>
        <source>  Фильтры   </source>
        <translation>  Filters   </translation>
    </message>
    <message>
        <source>   Отчет   </source>
        <translation>   Report   </translation>
    </message>
    <message>
        <source>№ COM-порта:</source>
        <translation>COM port No.:</translation>
    </message>
    <message>
        <source>Скорость данных:</source>
        <translation>Data rate:</translation>
    </message>
    <message>
        <source>1200 бод</source>
        <translation>1200 baud</translation>
    </message>
    <message>
        <source>4800 бод</source>
        <translation>4800 baud</translation>
    </message>
    <message>
        <source>Считать журнал</source>
        <translation>Read log</translation>
    </message>
    <message>
        <source>прием журнала событий от прибора Р-470 </source>
        <translation>download the event log from the R-470 panel</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>остановка приема журнала событий от прибора Р-470</source>
        <translation>stop the download of the event log from the R-470 panel</translation>
    </message>
    <message>
        <source>Сохранить всё </source>
        <translation>Save all</translation>
    </message>
    <message>
        <source>запись всего журнала событий в *.mes файл с одновременной записью в (*.doc/*.txt) файл </source>
        <translation>write the whole event log to a *.mes file and, with it, to a (*.doc/*.txt) file</translation>
    </message>
    <message>
        <source>Открыть файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>открытие журнала событий из *.mes файла </source>
        <translation>open an event log from a *.mes file</translation>
    </message>
    <message>
        <source>Сохранить с синхр.</source>
        <translation>Save with sync</translation>
    </message>
    <message>
        <source>добавление событий в хронол. порядке в архивный файл Archive_Sobytex-LK.mes ( *.doc/*.txt)  </source>
        <translation>add the events in chronological order to the archive file Archive_Sobytex-LK.mes (*.doc/*.txt)</translation>
    </message>
    <message>
        <source>Сохранить выбран. </source>
        <translation>Save selection</translation>
    </message>
    <message>
        <source>запись выборки из журнала событий в *.mes файл с одновременной записью в (*.doc/*.txt)  файл </source>
        <translation>write the selection from the event log to a *.mes file and, with it, to a (*.doc/*.txt) file</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Вызов справки</source>
        <translation>open the help</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть ...</source>
        <translation>&amp;Open ...</translation>
    </message>
    <message>
        <source>Со&amp;хранить все ...</source>
        <translation>&amp;Save all ...</translation>
    </message>
    <message>
        <source>Сохранить &amp;выбранное ...</source>
        <translation>Save se&amp;lection ...</translation>
    </message>
    <message>
        <source>Сохранить с &amp;синхронизацией ...</source>
        <translation>Save with s&amp;ynchronisation ...</translation>
    </message>
    <message>
        <source>&amp;Печать ...</source>
        <translation>&amp;Print ...</translation>
    </message>
    <message>
        <source>Сохранить в P&amp;DF ...</source>
        <translation>Save as P&amp;DF ...</translation>
    </message>
    <message>
        <source>&amp;Экспорт в CSV ...</source>
        <translation>Export to &amp;CSV ...</translation>
    </message>
    <message>
        <source>Экспорт в E&amp;xcel ...</source>
        <translation>&amp;Export to Excel ...</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Сервис</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Настройки ...</source>
        <translation>&amp;Settings ...</translation>
    </message>
    <message>
        <source>На&amp;йти ...</source>
        <translation>&amp;Find ...</translation>
    </message>
    <message>
        <source>С&amp;татистика ...</source>
        <translation>S&amp;tatistics ...</translation>
    </message>
    <message>
        <source>&amp;Записывать обмен с прибором</source>
        <translation>&amp;Record the exchange with the panel</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Вызов Help</source>
        <translation>&amp;Open Help</translation>
    </message>
    <message>
        <source>&amp;О программе ...</source>
        <translation>&amp;About ...</translation>
    </message>
    <message>
        <source>Каждый прием записывается в отдельный файл в папке %1</source>
        <translation>Each download is written to a file of its own in the folder %1</translation>
    </message>
</context>
<context>
    <name>NetworkPortDialog</name>
    <message>
        <source>Сетевой порт</source>
        <translation>Network port</translation>
    </message>
    <message>
        <source>192.168.1.20 или имя узла</source>
        <translation>192.168.1.20 or a host name</translation>
    </message>
    <message>
        <source>RFC 2217 (Telnet): скорость задает программа</source>
        <translation>RFC 2217 (Telnet): the program sets the data rate</translation>
    </message>
    <message>
        <source>TCP без протокола: скорость задана на сервере</source>
        <translation>Plain TCP: the data rate is set on the server</translation>
    </message>
    <message>
        <source>&amp;Адрес сервера:</source>
        <translation>Server &amp;address:</translation>
    </message>
    <message>
        <source>&amp;Порт TCP:</source>
        <translation>TCP &amp;port:</translation>
    </message>
    <message>
        <source>П&amp;ротокол:</source>
        <translation>P&amp;rotocol:</translation>
    </message>
    <message>
        <source>Прибор подключен к серверу последовательного порта (преобразователю RS-232 в Ethernet). Соединение не шифруется: используйте его только в локальной сети или через VPN.</source>
        <translation>The panel is connected to a serial port server (an RS-232 to Ethernet converter). The connection is not encrypted: use it only in a local network or through a VPN.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Адрес: цифры и точки (192.168.1.20), имя узла из латинских букв, цифр, точек и дефисов или адрес IPv6.</source>
        <translation>Address: digits and dots (192.168.1.20), a host name of Latin letters, digits, dots and hyphens, or an IPv6 address.</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>Сетевой порт ...</source>
        <translation>Network port ...</translation>
    </message>
    <message>
        <source>Имитатор прибора (демонстрация)</source>
        <translation>Simulated panel (demo)</translation>
    </message>
</context>
<context>
    <name>PrintDialogs</name>
    <message>
        <source>Предварительный просмотр</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Печать не выполнена: принтер «%1» сообщил об ошибке. Проверьте принтер и повторите печать.</source>
        <translation>Printing failed: the printer &quot;%1&quot; reported an error. Check the printer and print again.</translation>
    </message>
    <message>
        <source>Отправлено на печать страниц: %1.</source>
        <translation>Pages sent to the printer: %1.</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>Этот файл уже существует:
%1
Заменить его?</source>
        <translation>This file already exists:
%1
Replace it?</translation>
    </message>
    <message>
        <source>Эти файлы уже существуют:
%1
Заменить их?</source>
        <translation>These files already exist:
%1
Replace them?</translation>
    </message>
</context>
</TS>
